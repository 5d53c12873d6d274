#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "zarn/rng/rng.h"

namespace brellix::cross {

// std::ceil of a non-negative x below 2^63 as an index, without the library
// call that std::ceil is on a processor without a rounding instruction.
inline std::size_t ceilOf(double x) {
    auto whole = static_cast<std::size_t>(x);
    if (static_cast<double>(whole) < x) ++whole;
    return whole;
}

// A child of a and b cut at numPoints points: point k lies in its own slice
// [k / n, (k + 1) / n) of the shorter list's length. The child takes a's
// elements up to the first cut, then b's up to the next, and so on, and
// ends with the rest of the list it is on; with one point it is as long
// as b.
//
// PointCrossoverInto writes the same child into child, which must be
// neither parent: its old elements are assigned over (an element that is
// already the one it gets stays as it is) and the rest go, and its room stays,
// so a caller that reuses one vector allocates nothing.
template <class T>
void PointCrossoverInto(const std::vector<T>& a, const std::vector<T>& b, int numPoints, zarn::rng::Source& source,
                        std::vector<T>& child) {
    const std::size_t shorter = std::min(a.size(), b.size());
    child.reserve(std::max(a.size(), b.size()));
    std::size_t filled = 0;
    const auto take = [&](const std::vector<T>& from, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i, ++filled) {
            if (filled < child.size()) {
                child[filled] = from[i];
            } else {
                child.push_back(from[i]);
            }
        }
    };
    const std::vector<T>* active = &a;
    std::size_t pos = 0;
    for (int k = 0; k < numPoints; ++k) {
        const double point = (k + source.Float64()) / numPoints;
        const std::size_t end = ceilOf(point * static_cast<double>(shorter));
        if (end > pos) take(*active, pos, end);
        pos = std::max(pos, end);
        active = active == &a ? &b : &a;
    }
    if (pos < active->size()) take(*active, pos, active->size());
    child.erase(child.begin() + static_cast<std::ptrdiff_t>(filled), child.end());
}

template <class T>
std::vector<T> PointCrossover(const std::vector<T>& a, const std::vector<T>& b, int numPoints,
                              zarn::rng::Source& source) {
    std::vector<T> child;
    PointCrossoverInto(a, b, numPoints, source, child);
    return child;
}

}  // namespace brellix::cross
