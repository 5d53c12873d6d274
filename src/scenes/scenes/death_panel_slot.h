#pragma once

#include <any>

#include "zarn/event/cid.h"

// Where the hub and the level find the death panel that "PlayerDead" shows:
// the panel's own unit installs its handler at start-up. The panel's
// "Continue" marks the scene's player dead, which ends the scene into the
// completion screen.
namespace scenes {

void SetDeathPanel(zarn::event::Bindable panel);

// The "PlayerDead" handler the hub and the level bind: shows the installed
// panel. With none installed the player is marked dead at once, so a death
// still ends the run instead of leaving the scene running for good.
int onPlayerDead(zarn::event::CID id, const std::any& payload);

}  // namespace scenes
