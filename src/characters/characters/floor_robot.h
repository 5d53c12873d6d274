#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "characters/droid.h"
#include "characters/healthy.h"
#include "zarn/entities/reactive.h"
#include "zarn/physics/mass.h"
#include "zarn/physics/vector.h"
#include "zarn/render/particle/source.h"
#include "zarn/zarnerr/zarnerr.h"

// The floor robot: a small cleaner that follows the walls of a level. It
// has no brain: it steps along its direction each frame, turns away from a
// wall met ahead and follows it, turns about outer corners, and when it
// bumps into the player it hurts them, stands still for 30 frames, raises
// the alert at itself and goes back the way it came. Doors open before it,
// water turns to the sorvik chemical under it, and sparks fly where it rubs
// the wall.
//
//   auto robot = NewRoomba();
//   (*robot)->ShiftPos(x, y);   // placed at a patrol node
namespace characters {

class Roomba : public zarn::entities::Interactive,
               public zarn::physics::Mass,
               public Healthy,
               public Droid {
public:
    double GetX() const override { return X(); }
    double GetY() const override { return Y(); }

    // Moves the robot, its sprite and its box (at its lower half) together.
    void ShiftPos(double dx, double dy);
    void ShiftVector(const zarn::physics::Vector& v) { ShiftPos(v.X(), v.Y()); }

    // The robot's own resistances: chemicals it washes in hurt more, the
    // knock-out kinds none; a bind hit binds it.
    int ApplyResistance(const class_::HitPayload& hit) override;
    // The explosion, a noise, and the robot gone from the level for good.
    void Die() override;

    // One logic frame (see floor_robot.cpp); none while the world is held.
    void Step();

    // The sparks: off while asleep or stunned, one emitter otherwise.
    void SparksOff();
    void SparksOn();
    // With the infra-red goggles on, the sparks show above their darkness.
    void SparkLighting(bool goggles);
    bool SparksRunning() const;

    // Set by oil: the robot slides straight on.
    std::atomic<bool> turningMode{false};
    // The step toward the followed wall.
    zarn::physics::Vector CornerDelta;

private:
    friend zarn::Result<std::shared_ptr<Roomba>> NewRoomba(zarn::rng::Source& random);

    // The edge of the body on the followed wall's side.
    double cornerX() const;
    double cornerY() const;
    // What the box overlaps now: walls (and feet, and the level's end), and
    // the player, who is hurt for each of its boxes met.
    struct Met {
        bool wall = false;
        bool player = false;
    };
    Met checkHits() const;
    void startSparksLocked();

    // Frame-step state; the step runs one frame at a time.
    std::mutex stepMutex_;
    bool clockwise_ = true;
    int consecutiveTurns_ = 0;
    int stopped_ = 0;

    mutable std::mutex sparksMutex_;
    std::shared_ptr<zarn::render::particle::Generator> sparksGen_;
    std::shared_ptr<zarn::render::particle::Source> sparks_;
    bool overDraw_ = false;
};

// The turn of a direction d at speed s: right, down, left, up in turn when
// clockwise (on screen, y growing downward), the other way round when not.
// A zero direction stays.
zarn::physics::Vector changeDirection(bool clockwise, const zarn::physics::Vector& d,
                                      const zarn::physics::Vector& s);

// A robot at (0, 0) running right with the wall expected above, 30 health,
// drawn on the world heap, its sparks going. A missing sheet is an error.
zarn::Result<std::shared_ptr<Roomba>> NewRoomba(zarn::rng::Source& random);

}  // namespace characters
