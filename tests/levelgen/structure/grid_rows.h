#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "structure/grid.h"
#include "structure/point.h"

// Whole grids as text, so that a test compares a room at a glance: one line
// per row, the identifiers of the row separated by blanks and right-aligned
// to the widest one in the grid.
namespace structure::testing {

inline std::string Rows(const Grid& grid) {
    std::size_t widest = 1;
    int rows = 0;
    for (const auto& column : grid) {
        rows = std::max(rows, static_cast<int>(column.size()));
        for (int v : column) widest = std::max(widest, std::to_string(v).size());
    }
    std::string out;
    for (int y = 0; y < rows; ++y) {
        for (std::size_t x = 0; x < grid.size(); ++x) {
            std::string cell = y < static_cast<int>(grid[x].size()) ? std::to_string(grid[x][y]) : "";
            if (x > 0) out += ' ';
            out += std::string(widest - cell.size(), ' ') + cell;
        }
        out += '\n';
    }
    return out;
}

// The reverse for a test's inputs: rows of blank-separated integers become
// a grid of columns.
inline Grid FromRows(const std::vector<std::vector<int>>& rows) {
    Grid grid(rows.empty() ? 0 : rows[0].size(), std::vector<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) grid[x][y] = rows[y][x];
    }
    return grid;
}

}  // namespace structure::testing
