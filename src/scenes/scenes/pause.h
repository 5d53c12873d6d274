#pragma once

#include <any>

#include "zarn/event/cid.h"

// The pause key. P flips the game's pause, tells everyone ("Pause" with the
// new value; the player swaps its keys on it), shows or takes away
// "Paused" in the middle of the screen, and holds or frees the world: while
// held, the enemies' frame step, the alert and caution counters, the level
// timer and the sweep stand still (class/world_hold.h), and only P
// goes on working. The pause outlives scenes, as the next P finds it, but
// a level never starts or ends with its world held.
namespace scenes {

bool Paused();

// "KeyDownP", bound by the level and the hub; the payload is not read.
int pause(zarn::event::CID id, const std::any& payload);

// Binds pause to "KeyDownP" for everyone.
void BindPause();

// The level's start and end: its world runs, whatever the pause says.
void ReleaseWorld();

}  // namespace scenes
