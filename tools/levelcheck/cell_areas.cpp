#include "cell_areas.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace levelcheck {

CellRect Clipped(long long x, long long y, long long w, long long h, int width, int height) {
    const auto clamp = [](long long v, int most) { return static_cast<int>(std::clamp(v, 0LL, static_cast<long long>(most))); };
    return {clamp(x, width), clamp(y, height), clamp(x + w, width), clamp(y + h, height)};
}

CellGrid<bool> Covered(const std::vector<CellRect>& rects, int width, int height) {
    // Each rectangle adds one at its first corner and its last, and takes
    // one away at the two others: the sum of the marks at the corners up to
    // a cell counts the rectangles over it.
    CellGrid<int> marks(width + 1, height + 1);
    for (const CellRect& r : rects) {
        if (r.Empty()) continue;
        ++marks(r.x0, r.y0);
        --marks(r.x1, r.y0);
        --marks(r.x0, r.y1);
        ++marks(r.x1, r.y1);
    }
    CellGrid<bool> covered(width, height);
    std::vector<int> row(static_cast<std::size_t>(height));
    for (int x = 0; x < width; ++x) {
        int column = 0;
        for (int y = 0; y < height; ++y) {
            column += marks(x, y);
            row[y] += column;
            covered(x, y) = row[y] > 0;
        }
    }
    return covered;
}

CellSums::CellSums(const CellGrid<bool>& marks) : below_(marks.Width() + 1, marks.Height() + 1) {
    for (int x = 0; x < marks.Width(); ++x) {
        std::uint32_t column = 0;
        for (int y = 0; y < marks.Height(); ++y) {
            column += marks(x, y) ? 1 : 0;
            below_(x + 1, y + 1) = below_(x, y + 1) + column;
        }
    }
}

std::uint32_t CellSums::Count(const CellRect& r) const {
    if (r.Empty()) return 0;
    return below_(r.x1, r.y1) - below_(r.x0, r.y1) - below_(r.x1, r.y0) + below_(r.x0, r.y0);
}

std::optional<structure::Point> CellSums::First(const CellRect& r) const {
    if (Count(r) == 0) return std::nullopt;
    // The least column whose rectangle up to it holds one, then the least
    // row of that column.
    int lo = r.x0;
    int hi = r.x1 - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (Count({r.x0, r.y0, mid + 1, r.y1}) > 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    const int x = lo;
    lo = r.y0;
    hi = r.y1 - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (Count({x, r.y0, x + 1, mid + 1}) > 0) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return structure::Point{x, lo};
}

}  // namespace levelcheck
