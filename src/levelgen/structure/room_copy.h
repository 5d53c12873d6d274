#pragma once

#include <functional>

#include "structure/grid.h"
#include "structure/level.h"
#include "structure/room.h"

namespace structure {

// Called for every layer-0 cell that a room copy leaves with a picture.
using DrawnFloorFn = std::function<void(int x, int y)>;

// Copies a room's tiles into the level with its top-left cell at (rx, ry),
// layer by layer: an identifier with a tile type becomes a copy of its
// prototype (a door locked with the room's keycard) and adds its weight to
// pathWeights when one is given; every tile then takes its climate's picture
// of the identifier. drawnFloor hears of each layer-0 cell so pictured, at
// once. Cells beyond the level are skipped; returns false when there were
// any.
bool copyRoomTiles(Level& level, const Room& room, int rx, int ry, int climate, Grid* pathWeights,
                   const DrawnFloorFn& drawnFloor);

}  // namespace structure
