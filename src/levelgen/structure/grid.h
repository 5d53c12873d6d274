#pragma once

#include <array>
#include <vector>

namespace structure {

// A grid of integers as a list of columns: grid[x][y]. Each column keeps its
// own length, against which y is tested.
using Grid = std::vector<std::vector<int>>;

// A room's cells in four layers of tile identifiers, each a Grid of the
// same shape: layer 0 holds floors, layer 1 door marks, and the templates
// leave layers 2 and 3 empty.
using Tiles = std::array<Grid, 4>;

// The number of columns.
inline int width(const Grid& grid) { return static_cast<int>(grid.size()); }
// The length of the first column, which the room toolkit takes for all.
inline int height(const Grid& grid) { return grid.empty() ? 0 : static_cast<int>(grid[0].size()); }
// Whether (x, y) lies in its own column.
inline bool inGrid(const Grid& grid, int x, int y) {
    return x >= 0 && x < width(grid) && y >= 0 && y < static_cast<int>(grid[x].size());
}

}  // namespace structure
