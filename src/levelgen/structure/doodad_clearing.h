#pragma once

#include "structure/grid.h"
#include "structure/level.h"
#include "structure/room.h"
#include "zarn/rng/rng.h"

// Taking doodads out of the level again once the corridors are laid: the
// kinds a room frees again, and the doodads that would block a patrol.
namespace structure {

// Empties the doodads of the kinds the room's DoodadRemove marks, over the
// room's cells and the row above it: layer 1 (its path weight becomes 0)
// and layer 3 (weights untouched).
void removeRoomDoodads(Level& level, const Room& room, int climate, Grid& pathWeights);

// Joins one node of every room, in the patrol tables' random cyclic order,
// by A* paths over the weights, and empties every solid, indestructible
// doodad those paths cross (the whole footprint of a larger one), giving its
// cells weight 0.
void clearPatrolRoutes(Level& level, int climate, Grid& pathWeights, zarn::rng::Source& source);

}  // namespace structure
