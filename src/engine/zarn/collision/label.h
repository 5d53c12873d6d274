#pragma once

#include <algorithm>
#include <span>

// Collision classes. The game's own values (solid, player, pickup, ...) live
// with the game; the engine only needs "none yet".
namespace zarn::collision {

// Compared only for equality.
using Label = int;

inline constexpr Label LabelUnassigned = -1;

inline bool OneOf(std::span<const Label> labels, Label l) {
    return std::find(labels.begin(), labels.end(), l) != labels.end();
}

}  // namespace zarn::collision
