#include "structure/point_heap.h"

#include <utility>

namespace structure {

// The sifts move the travelling entry through a hole instead of swapping it
// at every level; since its f stays the same on the way, every comparison is
// the one a swap would make.

void PointHeap::Push(Point p) {
    bh_.push_back(shape_.Index(p));
    up(bh_.size() - 1);
}

Point PointHeap::Pop() {
    const std::size_t n = bh_.size() - 1;
    std::swap(bh_[0], bh_[n]);
    down(0, n);
    const std::int32_t last = bh_.back();
    bh_.pop_back();
    return shape_.At(last);
}

std::vector<Point> PointHeap::Entries() const {
    std::vector<Point> points;
    for (std::int32_t cell : bh_) points.push_back(shape_.At(cell));
    return points;
}

void PointHeap::up(std::size_t j) {
    const std::int32_t moving = bh_[j];
    const std::int64_t key = f_[moving];
    while (j != 0) {
        const std::size_t parent = (j - 1) / 2;
        if (!(key < f_[bh_[parent]])) break;
        bh_[j] = bh_[parent];
        j = parent;
    }
    bh_[j] = moving;
}

void PointHeap::down(std::size_t i, std::size_t n) {
    const std::int32_t moving = bh_[i];
    const std::int64_t key = f_[moving];
    while (true) {
        const std::size_t left = 2 * i + 1;
        if (left >= n) break;
        std::size_t child = left;
        std::int64_t childKey = f_[bh_[left]];
        if (const std::size_t right = left + 1; right < n) {
            const std::int64_t rightKey = f_[bh_[right]];
            // Ties go right. Written as a selection, not a branch: which
            // child is less is a coin toss the processor cannot predict.
            const bool takeRight = !(childKey < rightKey);
            child += takeRight;
            childKey = takeRight ? rightKey : childKey;
        }
        if (!(childKey < key)) break;
        bh_[i] = bh_[child];
        i = child;
    }
    bh_[i] = moving;
}

}  // namespace structure
