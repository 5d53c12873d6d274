#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "structure/grid_shape.h"
#include "structure/point.h"

namespace structure {

// The open set of the grid search: a binary min-heap of cells that keeps no
// keys of its own. Entries compare by the f list (one value per cell of the
// shape) at the moment of comparison, so lowering a cell's f moves nothing
// already in the heap; the search pushes the cell again instead. Which of
// two equal entries comes out first decides which of several equal paths
// the search returns: sift up moves only on strictly less, sift down takes
// the right child on a tie.
class PointHeap {
public:
    PointHeap(const GridShape& shape, const std::vector<std::int64_t>& f) : shape_(shape), f_(f) {}

    void Push(Point p);
    // The heap must not be empty.
    Point Pop();
    bool Empty() const { return bh_.empty(); }
    // The entries in heap order.
    const std::vector<Point>& Entries() const { return bh_; }

    void up(std::size_t j);
    void down(std::size_t i, std::size_t n);

private:
    std::int64_t f(std::size_t entry) const { return f_[static_cast<std::size_t>(shape_.Index(bh_[entry]))]; }
    bool less(std::size_t a, std::size_t b) const { return f(a) < f(b); }

    std::vector<Point> bh_;
    const GridShape& shape_;
    const std::vector<std::int64_t>& f_;
};

}  // namespace structure
