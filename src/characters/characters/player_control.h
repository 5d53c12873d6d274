#pragma once

#include <any>

#include "zarn/event/binding_set.h"
#include "zarn/event/cid.h"

// The player's step of every logic frame in mode "Normal": friction, the
// dying check, the keys and the mouse turned into movement, facing and
// shots, the battery of the device in use, the foot's collisions with their
// push-back, the camera, footsteps and the running noise.
//
//   W A S D      walk (S over W, A over D; diagonals are not shortened)
//   LeftShift    run, unless crawling
//   LeftControl  aim: no movement; with LeftMouse, fire at the pointer
//   LeftMouse    fire along the facing (or at the pointer while aiming)
//   I held       "InventoryHeld" once the hold passes 750 ms
namespace characters {

inline constexpr double PlayerWalkSpeed = 1;
inline constexpr double PlayerRunSpeed = 1.5;
inline constexpr double PlayerOiledPenalty = 0.5;
// The ground friction every frame starts from.
inline constexpr double PlayerGroundFriction = 0.8;
// Volume of the "Noise" of every running frame.
inline constexpr double PlayerRunNoise = 3;

// The frame step, bound to "EnterFrame" on the player's identifier; the
// payload is not read. Always keeps the binding.
int PlayerEnter(zarn::event::CID id, const std::any& payload);

// The handlers of mode "Normal" that the control owns: the frame step and
// the statistics of the player's run (running by LeftShift, its statuses,
// being stunned and noticed).
zarn::event::BindingSet::Handlers PlayerControlHandlers();

// The release of the inventory key: true when it ends a hold that was
// announced ("InventoryHeld"). Either way the next hold is announced again.
bool EndInventoryHold();

}  // namespace characters
