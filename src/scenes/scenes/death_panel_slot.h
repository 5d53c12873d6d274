#pragma once

#include <any>

#include "zarn/event/cid.h"

// What "PlayerDead" does in the hub: the death panel, whose "Continue"
// marks the scene's player dead and so ends the run into the completion
// screen. Until the panel is part of the game the player is marked dead at
// once, so a death in the hub still ends the run instead of leaving the
// hub running with a dead player for good.
namespace scenes {

// Global "PlayerDead" handler; returns 0.
int onPlayerDead(zarn::event::CID id, const std::any& payload);

}  // namespace scenes
