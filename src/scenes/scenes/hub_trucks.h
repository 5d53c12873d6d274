#pragma once

#include <memory>

#include "scenes/run_state.h"
#include "zarn/entities/solid.h"
#include "zarn/event/cid.h"

// The hub's trucks, one per offered level, chosen by shooting or knifing
// them. A truck's upper half lies on the floor's label, so shots and the
// knife pass over it and the player walks behind it; its lower half is
// solid, stops the player and takes the hits.
namespace scenes {

// Truck i (0 to 2) stands at x 64, y TruckY(i): 240, 304 and 368.
inline constexpr double TruckX = 64;
inline constexpr double TruckW = 64;
inline constexpr double TruckH = 32;
inline constexpr double TruckY(int i) { return 176 + 64 * (i + 1); }

// The truck's "onHit" handler: publishes the whole choice, whatever the
// hit. It stays bound, so a later hit (on this truck or another) replaces
// the choice until the hub ends.
zarn::event::Bindable SetLevelSelect(const LevelChoice& choice);

// Draws truck i, puts its two halves in the collision tree and binds its
// "onHit" to choosing the level.
std::shared_ptr<zarn::entities::Solid> AddTruck(int i, const LevelChoice& choice);

}  // namespace scenes
