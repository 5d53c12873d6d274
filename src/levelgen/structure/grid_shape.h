#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "structure/grid.h"
#include "structure/point.h"

namespace structure {

// Numbers the cells of a Grid's shape, columns of their own lengths laid end
// to end, so that a search keeps each of its per-cell values in one flat
// list instead of one list per column.
class GridShape {
public:
    explicit GridShape(const Grid& grid) : start_(grid.size() + 1), columns_(static_cast<int>(grid.size())) {
        bool alike = true;
        for (std::size_t x = 0; x < grid.size(); ++x) {
            start_[x + 1] = start_[x] + static_cast<std::int32_t>(grid[x].size());
            alike = alike && grid[x].size() == grid[0].size();
        }
        if (alike && !grid.empty()) columnLength_ = static_cast<std::int32_t>(grid[0].size());
    }

    // Whether grid has this shape: as many columns, each of the same length.
    bool Matches(const Grid& grid) const {
        if (grid.size() + 1 != start_.size()) return false;
        for (std::size_t x = 0; x < grid.size(); ++x) {
            if (grid[x].size() != static_cast<std::size_t>(start_[x + 1] - start_[x])) return false;
        }
        return true;
    }

    // Searches ask these for every neighbour: columns all alike, the common
    // case, take no look into the column list.
    int Columns() const { return columns_; }
    int ColumnLength(int x) const { return columnLength_ > 0 ? columnLength_ : start_[x + 1] - start_[x]; }
    std::size_t Cells() const { return static_cast<std::size_t>(start_.back()); }
    bool Contains(int x, int y) const { return x >= 0 && x < columns_ && y >= 0 && y < ColumnLength(x); }

    // The cell's number; the cell must lie in the grid.
    std::int32_t Index(int x, int y) const { return columnLength_ > 0 ? x * columnLength_ + y : start_[x] + y; }
    std::int32_t Index(Point p) const { return Index(p.X, p.Y); }
    // The cell with a number.
    Point At(std::int32_t index) const {
        if (columnLength_ > 0) return {index / columnLength_, index % columnLength_};
        int lo = 0;
        int hi = Columns();
        while (hi - lo > 1) {  // the last column that starts at or before index
            const int mid = (lo + hi) / 2;
            (start_[mid] <= index ? lo : hi) = mid;
        }
        return {lo, index - start_[lo]};
    }

private:
    std::vector<std::int32_t> start_;  // each column's first number, then the count of cells
    int columns_;
    std::int32_t columnLength_ = 0;    // the length of every column when they are all alike, else 0
};

}  // namespace structure
