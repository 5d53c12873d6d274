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

}  // namespace structure
