#pragma once

#include <span>
#include <vector>

#include "zarn/rng/rng.h"

// A sum-tree heap for drawing without replacement: each pop walks one
// root-to-leaf path instead of rescanning the weights.
namespace zarn::alg {

struct stwHeap {
    // Weights in heap order, 1-based: slot 0 holds 0, slot i has children
    // 2i and 2i + 1.
    std::vector<double> bh;
    // Each slot's weight plus the weights of every slot below it.
    std::vector<double> weightsBelow;

    // Draws a slot in proportion to the weights left, zeroes it and returns
    // its index in the original list; -1 with a warning when none is left.
    int Pop(rng::Source& source = rng::Shared());
};

stwHeap newSTWHeap(std::span<const double> weights);

}  // namespace zarn::alg
