#pragma once

#include "structure/grid.h"
#include "structure/level.h"

namespace structure {

// The weight that keeps enemies' searches out of cells with no floor.
inline constexpr int VoidWeight = 100000;

// Adds VoidWeight to every cell whose layer-0 tile is empty.
void addVoidWeights(const Level& level, Grid& pathWeights);

// Puts every tile at its cell, layered by its row and layer so that lower
// things draw over higher ones: layer 0 on the floor list, the others on the
// world heap.
void drawLevel(Level& level);

}  // namespace structure
