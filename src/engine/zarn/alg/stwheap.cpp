/*
 * Draws indices without replacement in proportion to their weights, using a sum tree. newSTWHeap
 * puts the weights in 1-based heap slots and folds each slot's subtotal into its parent; Pop picks
 * a point in the remaining total, walks down from the root, zeroes the chosen slot and subtracts
 * its weight on the way back up.
 */
#include "zarn/alg/stwheap.h"

#include <cstddef>

#include "zarn/dlog/dlog.h"

namespace zarn::alg {

namespace {

int Exhausted() {
    dlog::Warn("Pop on stwHeap with no remaining elements");
    return -1;
}

}  // namespace

stwHeap newSTWHeap(std::span<const double> weights) {
    stwHeap heap;
    heap.bh.reserve(weights.size() + 1);
    heap.bh.push_back(0);
    heap.bh.insert(heap.bh.end(), weights.begin(), weights.end());
    heap.weightsBelow = heap.bh;
    // Children come before parents, so {1,2,3} gives weightsBelow [0,6,2,3].
    for (std::size_t i = weights.size(); i >= 2; --i) heap.weightsBelow[i / 2] += heap.weightsBelow[i];
    return heap;
}

int stwHeap::Pop(rng::Source& source) {
    if (weightsBelow.size() < 2 || !(weightsBelow[1] > 0)) return Exhausted();
    const std::size_t n = bh.size() - 1;
    double r = source.Float64() * weightsBelow[1];
    std::size_t i = 1;
    std::size_t found = 0;
    while (found == 0) {
        const double w = bh[i];
        // Example with {1,2,3} and r = 3.5: slot 1 takes 1, slot 2's subtree takes 2, and the 0.5
        // left falls in slot 3, so Pop returns 2.
        if (r < w) {
            found = i;
            break;
        }
        r -= w;
        const std::size_t left = 2 * i;
        if (left > n) break;
        if (r < weightsBelow[left]) {
            i = left;
        } else {
            r -= weightsBelow[left];
            i = left + 1;
            if (i > n) break;
        }
    }
    if (found == 0) {
        // Sums kept by subtraction drift, so the walk can step past the last
        // weight: take the last positive one, or report that none is left.
        for (std::size_t j = n; j >= 1 && found == 0; --j) {
            if (bh[j] > 0) found = j;
        }
        if (found == 0) return Exhausted();
    }
    const double w = bh[found];
    bh[found] = 0;
    for (std::size_t j = found; j >= 1; j /= 2) weightsBelow[j] -= w;
    return static_cast<int>(found - 1);
}

}  // namespace zarn::alg
