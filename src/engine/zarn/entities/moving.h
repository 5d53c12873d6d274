#pragma once

#include <memory>

#include "zarn/entities/solid.h"
#include "zarn/physics/vector.h"

namespace zarn::entities {

// Motion fields: a velocity per logic frame, the object's own speed
// settings and a friction. Delta and Speed have cells of their own.
class vMoving {
public:
    physics::Vector GetDelta() const { return Delta; }

    // Slows Delta by 1 - outside * Friction (kept within 0..1) and stops it
    // outright once it is below 0.01.
    void ApplyFriction(double outside) const;

    physics::Vector Delta;
    physics::Vector Speed;
    double Friction = 0;
};

// A Solid that moves.
class Moving : public Solid, public vMoving {};

// NewSolid with zero Delta and Speed and the friction.
std::shared_ptr<Moving> NewMoving(double x, double y, double w, double h, std::shared_ptr<render::Renderable> r,
                                  event::CID cid, double friction);

namespace detail {
vMoving NewMotion(double friction);
}  // namespace detail

}  // namespace zarn::entities
