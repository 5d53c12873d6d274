#pragma once

#include "characters/character.h"

namespace characters {

// The end of an orb or a trash can, run once by whoever found it dying: a
// robot explosion with its sound at the position, a noise of volume 5
// there for the level's listeners, the position moved off the map (markers
// that follow it leave too), every binding dropped, the picture undrawn,
// both boxes out of the collision tree for good, the entity forgotten and
// "EnemyKilled" counted. Nothing is dropped.
void DestroyRobot(Character& robot);

}  // namespace characters
