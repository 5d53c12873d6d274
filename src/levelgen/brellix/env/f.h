#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "zarn/rng/rng.h"

namespace brellix::env {

// A vector of real parameters whose cells are shared by its copies: every
// holder of a copy reads and changes the same cells.
class F {
public:
    F() = default;

    std::size_t size() const { return size_; }
    double operator[](std::size_t i) const { return cells_[i]; }
    double& operator[](std::size_t i) { return cells_[i]; }
    // Whether two vectors are the same cells.
    bool Shares(const F& other) const { return cells_ == other.cells_; }

    // Cell i = min[i] + (max[i] - min[i]) x u, u drawn anew for each cell.
    void Randomize(const F& min, const F& max, zarn::rng::Source& source);
    // "[1 2.5 ]": each value with five significant digits and a blank.
    std::string String() const;
    // A vector of fresh cells with the same values.
    F Clone() const;

private:
    friend F NewF(std::size_t size, double baseVal);
    F(std::shared_ptr<double[]> cells, std::size_t size) : cells_(std::move(cells)), size_(size) {}

    // One block holds the count and the cells; the thread that lets go of
    // the last copy keeps the block for a later vector (f.cpp).
    std::shared_ptr<double[]> cells_;
    std::size_t size_ = 0;
};

// size fresh cells holding baseVal.
F NewF(std::size_t size, double baseVal);

}  // namespace brellix::env
