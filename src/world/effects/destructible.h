#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "effects/friction.h"
#include "zarn/entities/moving.h"
#include "zarn/event/cid.h"
#include "zarn/physics/mass.h"
#include "zarn/physics/push.h"
#include "zarn/physics/vector.h"
#include "zarn/render/renderable.h"

namespace effects {

// Run with the prop's position when it breaks.
using DestroyFn = std::function<void(double x, double y)>;

// A breakable 16 x 16 prop (crates, portable cover) that blocks like a wall
// (LabelSolid). "onHit" takes its amount off the hits left, "FireHit" takes
// 5; the hit that uses them up starts the destroy action on a task of its
// own and removes the prop. With a mass the prop can be pushed ("push"):
// it slides, slows by friction and stays out of walls.
class Destructible final : public zarn::entities::Moving,
                           public zarn::physics::Mass,
                           public HasFriction,
                           public zarn::physics::Pushable {
public:
    // Velocity and mass for pushes.
    zarn::physics::Vector GetDelta() const override { return Delta; }
    double GetMass() const override { return Mass::GetMass(); }
    // Scales the velocity by 1 - envFriction x Friction (within 0 and 1).
    void ApplyFriction(double envFriction) const override { vMoving::ApplyFriction(envFriction); }

    int HitsLeft() const { return hitsLeft_.load(); }
    // True once the prop has broken.
    bool Broken() const { return broken_.load(); }

    // The velocity the last frame moved the prop by; its cells stay the
    // same from frame to frame.
    zarn::physics::Vector Delta2;

private:
    friend std::shared_ptr<Destructible> NewDestructible(double, double, int, std::shared_ptr<zarn::render::Renderable>,
                                                         double, double, DestroyFn);

    // Takes amount off the hits left; the hit that uses them up breaks it.
    void hit(int amount);
    // One frame of a pushable prop: out of walls, friction, move.
    void frame();

    std::atomic<int> hitsLeft_{0};
    std::atomic<bool> broken_{false};
    DestroyFn destroyFn_;
    // A frame step and the break never overlap, so a step can never put the
    // space of a removed prop back into the collision tree.
    std::mutex stepMutex_;
};

// A prop at (x, y) drawn on the world heap at int(y) + 32 with `hits` hits.
// With a mass above 0 it is pushable, with the given friction against the
// ground (whose friction starts at 0.85); with mass 0 it never moves.
std::shared_ptr<Destructible> NewDestructible(double x, double y, int hits, std::shared_ptr<zarn::render::Renderable> r,
                                              double mass, double friction, DestroyFn destroyFn);

}  // namespace effects
