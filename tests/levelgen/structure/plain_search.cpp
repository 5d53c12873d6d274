/*
 * Replays the grid search step by step as a reference for the game's own search. Search lays the
 * columns end to end, so that each cell gets one number, and resets every per-cell list. It then
 * runs the open-set loop on a binary heap of cell numbers, which Less orders by looking up f_ at
 * each comparison. Because the heap stores no keys, writing a lower f_ for a cell already in it
 * leaves its entries where they stand; ReKeyed counts these writes.
 */
#include "structure/plain_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace structure::testing {

namespace {

constexpr std::int32_t None = -1;

}  // namespace

bool PlainSearch::Inside(int x, int y) const {
    return x >= 0 && y >= 0 && static_cast<std::size_t>(x) + 1 < start_.size() &&
           y < start_[static_cast<std::size_t>(x) + 1] - start_[static_cast<std::size_t>(x)];
}

Point PlainSearch::At(std::int32_t cell) const {
    // With columns of differing lengths, the column is the last whose start is at most the cell
    // number. For lengths 2, 0 and 3, start_ is {0, 2, 2, 5}: cell 2 finds index 3, which gives
    // column 2, row 0, skipping the empty column 1.
    const int x = alikeLength_ != 0
                      ? cell / alikeLength_
                      : static_cast<int>(std::upper_bound(start_.begin(), start_.end(), cell) - start_.begin()) - 1;
    return {x, cell - start_[static_cast<std::size_t>(x)]};
}

void PlainSearch::Push(std::int32_t cell) {
    bh_.push_back(cell);
    std::size_t j = bh_.size() - 1;
    // An entry moves up only on a strictly smaller f, so an equal entry stays below the one pushed
    // before it.
    while (j != 0 && Less(j, (j - 1) / 2)) {
        std::swap(bh_[j], bh_[(j - 1) / 2]);
        j = (j - 1) / 2;
    }
}

std::int32_t PlainSearch::Pop() {
    const std::size_t n = bh_.size() - 1;
    // The least entry is parked at the end, and sifting stays within the first n entries, so it
    // never meets the entry that sinks.
    std::swap(bh_[0], bh_[n]);
    std::size_t i = 0;
    while (2 * i + 1 < n) {
        std::size_t child = 2 * i + 1;
        // On equal f, the right child is taken.
        if (child + 1 < n && !Less(child, child + 1)) child = child + 1;
        if (!Less(child, i)) break;
        std::swap(bh_[i], bh_[child]);
        i = child;
    }
    const std::int32_t last = bh_.back();
    bh_.pop_back();
    return last;
}

std::vector<Point> PlainSearch::Search(Point p1, Point p2, const Grid& weights, int straightFactor,
                                       const validPosFn& validPos, const std::vector<Point>& prev) {
    start_.assign(weights.size() + 1, 0);
    for (std::size_t x = 0; x < weights.size(); ++x) {
        start_[x + 1] = start_[x] + static_cast<std::int32_t>(weights[x].size());
    }
    alikeLength_ = weights.empty() ? 0 : static_cast<std::int32_t>(weights[0].size());
    for (const auto& column : weights) {
        if (static_cast<std::int32_t>(column.size()) != alikeLength_) alikeLength_ = 0;
    }
    const auto cells = static_cast<std::size_t>(start_.back());
    // 2147483647 marks a cell not yet reached, in both g and f.
    gArray_.assign(cells, 2147483647);
    f_.assign(cells, 2147483647);
    direction_.assign(cells, 0);
    closedSet_.assign(cells, 0);
    cameFrom_.assign(cells, None);
    openMap_.assign(cells, 0);
    bh_.clear();
    // The floor of the straight-line distance to the goal, added to g to give f.
    const auto distance = [&](int x, int y) {
        const double dx = x - p2.X;
        const double dy = y - p2.Y;
        return static_cast<std::int64_t>(std::floor(std::sqrt(dx * dx + dy * dy)));
    };

    if (!Inside(p1.X, p1.Y)) return {};
    const std::int32_t first = Index(p1.X, p1.Y);
    gArray_[first] = 0;
    // The start's f counts its own weight, though its g is 0.
    f_[first] = weights[p1.X][p1.Y] + distance(p1.X, p1.Y);
    Push(first);
    openMap_[first] = 1;
    while (!bh_.empty()) {
        const std::int32_t c = Pop();
        // openMap_ counts a cell's entries in the heap; after a lowering, a cell can have more
        // than one.
        openMap_[c] -= 1;
        const Point current = At(c);
        if (current == p2) {
            std::vector<Point> path = {current};
            // The path runs from the goal back to the start.
            for (std::int32_t p = cameFrom_[c]; p != None; p = cameFrom_[p]) path.push_back(At(p));
            return path;
        }
        closedSet_[c] = 1;
        // aStarMods is read as x, y pairs at offsets 0, 2, 4 and 6.
        for (int d = 0; d < 8; d += 2) {
            const int x = current.X + aStarMods[d];
            const int y = current.Y + aStarMods[d + 1];
            if (!Inside(x, y)) continue;
            const std::int32_t n = Index(x, y);
            if (closedSet_[n] || (validPos && !validPos(prev, x, y))) continue;
            // Entering in a direction other than the one the cell was reached by costs
            // straightFactor; the start's direction counts as 0.
            const int penalty = d == direction_[c] ? 0 : straightFactor;
            const std::int64_t g = gArray_[c] + weights[x][y] + penalty + 1;
            // A cell already in the heap is updated only on a strictly lower g, and that update is
            // counted as a re-key.
            if (openMap_[n] > 0 && g >= gArray_[n]) continue;
            if (openMap_[n] > 0) ++reKeyed_;
            cameFrom_[n] = c;
            gArray_[n] = g;
            direction_[n] = d;
            f_[n] = g + distance(x, y);
            Push(n);
            openMap_[n] += 1;
        }
    }
    return {};
}

}  // namespace structure::testing
