#pragma once

#include "structure/corridors.h"
#include "structure/grid.h"
#include "structure/level.h"
#include "structure/walls.h"

namespace structure {

// The weight a crawl grate adds: enemies go round where they can.
inline constexpr int GrateWeight = 10000;

// Lays the corridors on the level: an empty cell of a one-lane corridor
// becomes a crawl grate (and weighs GrateWeight more), an empty cell of a
// wider one corridor floor; room cells keep their tiles. The empty
// neighbours of every corridor cell get their wall flags.
void layCorridors(Level& level, const Corridors& corridors, int climate, Grid& pathWeights, WallGrid& walls);

// Takes the door off every exit cell that neither its room nor a corridor
// floored (a two-cell exit met by a one-lane corridor leaves one): the cell
// becomes wall, and a door there would be drawn into the wall and open
// onto it. Its path weight loses the door's share.
void removeDoorsOffFloor(Level& level, Grid& pathWeights);

}  // namespace structure
