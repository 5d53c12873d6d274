/*
 * Gives moving kinds their motion: friction damps Delta, and the makers fill a Solid and then put
 * fresh zero motion fields on it.
 */
#include "zarn/entities/moving.h"

#include <algorithm>
#include <utility>

namespace zarn::entities {

void vMoving::ApplyFriction(double outside) const {
    // Example: outside 0.5 and Friction 0.2 give a factor of 0.9; outside 10 with Friction 0.2
    // would give -1, which is clamped to 0, so Delta stops at once.
    const double factor = std::clamp(1 - outside * Friction, 0.0, 1.0);
    Delta.Scale(factor);
    if (Delta.Magnitude() < 0.01) Delta.SetPos(0, 0);
}

std::shared_ptr<Moving> NewMoving(double x, double y, double w, double h, std::shared_ptr<render::Renderable> r,
                                  event::CID cid, double friction) {
    auto m = std::make_shared<Moving>();
    detail::FillSolid(*m, x, y, w, h, std::move(r), cid);
    static_cast<vMoving&>(*m) = detail::NewMotion(friction);
    return m;
}

namespace detail {

vMoving NewMotion(double friction) {
    vMoving v;
    v.Delta = physics::NewVector(0, 0);
    v.Speed = physics::NewVector(0, 0);
    v.Friction = friction;
    return v;
}

}  // namespace detail

}  // namespace zarn::entities
