#pragma once

#include "structure/grid.h"
#include "structure/level.h"
#include "structure/room.h"
#include "structure/walls.h"
#include "zarn/rng/rng.h"

// Furnishing a level: doodad tiles drawn into the cells of a room's doodad
// rectangles.
namespace structure {

// True when no doodad may stand at (x, y): a doodad needs a floor (6, 8 or
// 12) with a picture on layer 0 that is no patrol node, and nothing at all
// on layer 1. A cell outside the level is invalid.
bool InvalidCollisionTile(const Level& l, int x, int y);

// Places rect.count doodads of rect.doodadType, in cells of the rectangle
// drawn by weight, into the room at (rx, ry) of size rw x rh. Doodads on
// the upper wall go to layer 3 a row above a wall cell with floor below;
// others stand on layer 1 on valid cells, the larger ones with invisible
// parts over their solid footprint. Solid cells get path weight pathWeight
// (times the height for larger doodads). Fewer valid cells than asked for
// place fewer doodads, with a warning. Returns how many stand there now.
int PlaceDoodads(Level& l, const DoodadRectangle& rect, int rx, int ry, int rw, int rh, int climate,
                 Grid& pathWeights, int pathWeight, const WallGrid& walls, zarn::rng::Source& source);

}  // namespace structure
