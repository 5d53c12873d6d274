#pragma once

#include <array>

#include "structure/point.h"

namespace structure {

// The eight neighbour offsets of a cell, row by row from the top-left. Wall
// flags are numbered by this order, so it may not change.
inline constexpr std::array<Point, 8> xyMods = {
    Point{-1, -1}, Point{0, -1}, Point{1, -1}, Point{-1, 0}, Point{1, 0}, Point{-1, 1}, Point{0, 1}, Point{1, 1},
};

}  // namespace structure
