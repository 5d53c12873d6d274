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

    // The cell must lie in the shape.
    void Push(Point p);
    // The heap must not be empty.
    Point Pop();
    bool Empty() const { return bh_.empty(); }
    // Empties the heap and keeps its storage for the next search.
    void Clear() { bh_.clear(); }
    // The cells in heap order.
    std::vector<Point> Entries() const;

    void up(std::size_t j);
    void down(std::size_t i, std::size_t n);

private:
    // The entries are the cells' numbers in the shape: small to move, and a
    // comparison reads f without numbering a cell again.
    std::vector<std::int32_t> bh_;
    const GridShape& shape_;
    const std::vector<std::int64_t>& f_;
};

}  // namespace structure
