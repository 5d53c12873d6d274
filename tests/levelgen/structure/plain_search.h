#pragma once

#include <cstdint>
#include <vector>

#include "structure/astar.h"
#include "structure/grid.h"
#include "structure/point.h"

// The grid search exactly as its description lays it down, written as
// plainly as it goes, for the level generator's search to be checked and
// timed against: a heap of cells that holds no keys and looks each cell's f
// up whenever it compares two, so lowering a cell's f re-keys all of its
// entries where they stand; sift up on strictly less, sift down taking the
// right child on a tie. Costs are 64-bit and a missing predecessor is a mark
// of its own, as in the game's search.
namespace structure::testing {

class PlainSearch {
public:
    // What AStarIncremental returns for the same arguments.
    std::vector<Point> Search(Point p1, Point p2, const Grid& weights, int straightFactor, const validPosFn& validPos,
                              const std::vector<Point>& prev);

    // How often a search so far lowered the f of a cell that had entries in
    // the heap: every such entry then sits where its old f put it.
    std::int64_t ReKeyed() const { return reKeyed_; }

private:
    bool Inside(int x, int y) const;
    std::int32_t Index(int x, int y) const { return start_[static_cast<std::size_t>(x)] + y; }
    Point At(std::int32_t cell) const;
    bool Less(std::size_t a, std::size_t b) const { return f_[bh_[a]] < f_[bh_[b]]; }
    void Push(std::int32_t cell);
    std::int32_t Pop();

    // Where each column starts in the per-cell lists, columns end to end.
    std::vector<std::int32_t> start_;
    // The columns' one length, 0 when they differ.
    std::int32_t alikeLength_ = 0;
    std::vector<std::int64_t> gArray_;
    std::vector<std::int64_t> f_;
    std::vector<int> direction_;
    std::vector<char> closedSet_;
    std::vector<std::int32_t> cameFrom_;
    std::vector<int> openMap_;
    std::vector<std::int32_t> bh_;
    std::int64_t reKeyed_ = 0;
};

}  // namespace structure::testing
