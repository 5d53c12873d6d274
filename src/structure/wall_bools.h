#pragma once

#include <array>
#include <vector>

namespace structure {

// The wall flags of a cell, one per neighbour offset in the order (-1, -1),
// (0, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (0, 1), (1, 1). Flag k of an
// empty cell is set when floor lies at the opposite offset, so flag 1 means
// floor right below.
using WallBools = std::array<bool, 8>;

// The flags of every cell of a level, as a list of columns.
using WallGrid = std::vector<std::vector<WallBools>>;

// The flag that says floor lies right below.
inline constexpr int WallFloorBelow = 1;

}  // namespace structure
