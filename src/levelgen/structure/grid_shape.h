#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "structure/grid.h"
#include "structure/point.h"

namespace structure {

// The numbering of a grid whose columns all have one length: cell (x, y) is
// x * length + y. It lives in a search's own locals, so that its fields are
// not read again after every store into the search's cells.
struct AlikeColumns {
    int columns = 0;
    std::int32_t length = 0;
    // ceil(2^42 / length) when every cell number times the length stays
    // below 2^42 (the shift's error then stays under the gap to the next
    // column) and there are at most 2^20 columns (the product fits in 64
    // bits), so that a number's column is a multiplication and a shift; 0
    // otherwise, and At divides.
    std::uint64_t reciprocal = 0;

    // The numbering of columns columns of length cells each (length above 0).
    static AlikeColumns Of(int columns, std::int32_t length) {
        AlikeColumns alike{columns, length, 0};
        const std::uint64_t cells = static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(length);
        const std::uint64_t wide = static_cast<std::uint64_t>(length);
        if (columns <= (1 << 20) && cells <= ((std::uint64_t{1} << 42) - 1) / wide) {
            alike.reciprocal = ((std::uint64_t{1} << 42) + wide - 1) / wide;
        }
        return alike;
    }

    bool Contains(int x, int y) const {
        return static_cast<unsigned>(x) < static_cast<unsigned>(columns) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(length);
    }
    std::int32_t Index(int x, int y) const { return x * length + y; }
    Point At(std::int32_t index) const {
        const int x = reciprocal != 0
                          ? static_cast<int>((static_cast<std::uint64_t>(index) * reciprocal) >> 42)
                          : index / length;
        return {x, index - x * length};
    }
};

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
        if (alike && !grid.empty() && !grid[0].empty()) {
            alike_ = AlikeColumns::Of(columns_, static_cast<std::int32_t>(grid[0].size()));
        }
    }

    // Whether grid has this shape: as many columns, each of the same length.
    bool Matches(const Grid& grid) const {
        if (grid.size() + 1 != start_.size()) return false;
        for (std::size_t x = 0; x < grid.size(); ++x) {
            if (grid[x].size() != static_cast<std::size_t>(start_[x + 1] - start_[x])) return false;
        }
        return true;
    }

    // Whether the columns all have one length (and there is a cell):
    // searches then number cells through Alike().
    bool IsAlike() const { return alike_.length > 0; }
    const AlikeColumns& Alike() const { return alike_; }

    // Searches ask these for every neighbour: columns all alike, the common
    // case, take no look into the column list.
    int Columns() const { return columns_; }
    int ColumnLength(int x) const { return IsAlike() ? alike_.length : start_[x + 1] - start_[x]; }
    std::size_t Cells() const { return static_cast<std::size_t>(start_.back()); }
    bool Contains(int x, int y) const { return x >= 0 && x < columns_ && y >= 0 && y < ColumnLength(x); }

    // The cell's number; the cell must lie in the grid.
    std::int32_t Index(int x, int y) const { return IsAlike() ? alike_.Index(x, y) : start_[x] + y; }
    std::int32_t Index(Point p) const { return Index(p.X, p.Y); }
    // The cell with a number.
    Point At(std::int32_t index) const {
        if (IsAlike()) return alike_.At(index);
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
    AlikeColumns alike_;               // length 0 unless every column has one length
};

}  // namespace structure
