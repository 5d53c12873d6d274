#pragma once

// Collision classes. The game's own values (solid, player, pickup, ...) live
// with the game; the engine only needs "none yet".
namespace zarn::collision {

// Compared only for equality.
using Label = int;

inline constexpr Label LabelUnassigned = -1;

}  // namespace zarn::collision
