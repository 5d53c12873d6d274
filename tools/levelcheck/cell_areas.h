#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "cell_grid.h"
#include "structure/point.h"

// Rectangles of a level's cells, answered in time that does not grow with
// their area: which cells any of many rectangles covers (a box over the
// whole level, a thousand times over, costs its four corners each, not a
// pass over the level each), and how many marked cells a rectangle holds.
//
//   auto covered = levelcheck::Covered(rects, width, height);
//   levelcheck::CellSums floor(walkable);
//   if (floor.Count(room) == 0) ...
namespace levelcheck {

// The cells x0 <= x < x1, y0 <= y < y1; none when x1 <= x0 or y1 <= y0.
struct CellRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// The cells of the rectangle at x, y of w by h cells (a room's) that lie
// in a level of width by height; wide, as a room may be written anywhere.
CellRect Clipped(long long x, long long y, long long w, long long h, int width, int height);

// The cells that any of the rectangles (each inside the level) covers: a
// difference array, marked at each rectangle's corners and summed once.
CellGrid<bool> Covered(const std::vector<CellRect>& rects, int width, int height);

// How many cells of a rectangle are marked, from sums over every corner
// rectangle of the level.
class CellSums {
public:
    explicit CellSums(const CellGrid<bool>& marks);

    // The marked cells of a rectangle inside the level.
    std::uint32_t Count(const CellRect& r) const;
    // The first of them as a scan by columns meets it (the least x, then
    // the least y).
    std::optional<structure::Point> First(const CellRect& r) const;

private:
    // The marked cells with a smaller x and a smaller y than the corner,
    // (width + 1) by (height + 1) of them. (A level has far fewer than 2^32
    // cells: a grid of as many would not fit in memory.)
    CellGrid<std::uint32_t> below_;
};

}  // namespace levelcheck
