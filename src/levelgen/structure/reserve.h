#pragma once

#include "structure/grid.h"
#include "structure/room.h"

// Space that a room keeps for itself while a level is laid out.
namespace structure {

// For dir 1 or 6, extends every column downward by `length` blocked cells
// (empty in layers 1 to 3), which keeps corridors from passing under the
// room; other directions change nothing. Changes tiles and returns it.
Tiles& addBoundaryWeights(Tiles& tiles, int dir, int length);

// Asks for more doodads of `kind` than the room has cells, over the whole
// room, and marks that kind (alone) for removal once the corridors are laid:
// the room's free floor is taken while doodads and corridors are placed and
// free again afterwards.
Room& fillWithPlaceholders(Room& room, int kind, bool upperWall);

// The doodad kind (flags) that holds a room's upper walls.
inline constexpr int WallPlaceholder = 5;

// Holds every upper wall of the room with placeholders until the corridors
// are laid, beside whatever else the room removes then: the encoders that
// may stand anywhere in the level are placed meanwhile, and one on the wall
// of a locked room would only be used by a player already inside.
Room& reserveUpperWalls(Room& room);

}  // namespace structure
