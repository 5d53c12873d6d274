/*
 * Implements the push, pop and sift steps of PointHeap over its entry vector, comparing entries
 * through the live f values.
 */
#include "structure/point_heap.h"

#include <utility>

namespace structure {

void PointHeap::Push(Point p) {
    bh_.push_back(p);
    up(bh_.size() - 1);
}

Point PointHeap::Pop() {
    // Pop swaps the root to the end, sifts the new root down over the first n entries only, then
    // removes and returns the old root.
    const std::size_t n = bh_.size() - 1;
    std::swap(bh_[0], bh_[n]);
    down(0, n);
    const Point last = bh_.back();
    bh_.pop_back();
    return last;
}

void PointHeap::up(std::size_t j) {
    while (j != 0) {
        const std::size_t parent = (j - 1) / 2;
        if (!less(j, parent)) return;
        std::swap(bh_[j], bh_[parent]);
        j = parent;
    }
}

void PointHeap::down(std::size_t i, std::size_t n) {
    while (true) {
        const std::size_t left = 2 * i + 1;
        if (left >= n) return;
        std::size_t child = left;
        if (const std::size_t right = left + 1; right < n && !less(left, right)) child = right;
        if (!less(child, i)) return;
        std::swap(bh_[i], bh_[child]);
        i = child;
    }
}

}  // namespace structure
