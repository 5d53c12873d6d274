#pragma once

#include <mutex>

#include "characters/droid.h"
#include "characters/enemy.h"

// What the hovering robots (orbs and trash cans) share: the brain, a robot's
// status record, and their end. A robot's death can be found while its
// frame step is moving it on another task (it burns to death in its own
// status step, a shot lands mid-frame), so moving and dying take turns: a
// robot found dead is never moved again, and its picture, once undrawn,
// stays off the screen.
namespace characters {

class Robot : public EnemyKind<Droid> {
public:
    // The body's move by Delta; once dead, the picture is taken off again
    // instead (a step earlier in the same frame may have put it back).
    void ShiftDelta() override;

    // A robot explosion with its sound at the position, a noise of volume 5
    // there for the level's listeners, the position moved off the map
    // (markers that follow it leave too), every binding dropped, the picture
    // undrawn, both boxes out of the collision tree for good, the entity
    // forgotten and "EnemyKilled" counted. Nothing is dropped. Run once, by
    // whoever found the robot dying.
    void Die() override;

private:
    std::mutex moveMutex_;
};

}  // namespace characters
