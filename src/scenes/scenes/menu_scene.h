#pragma once

#include <any>

#include "zarn/event/cid.h"
#include "zarn/scene.h"

// "menu": the release version, the logo and two buttons, "Start Game" into
// the hub and "Keybindings" into the key-bindings screen.
namespace scenes {

zarn::Scene MenuScene();

// The "Start Game" button's release handler: raises "StartGame", whose
// global handler ends the menu.
int StartGame(zarn::event::CID id, const std::any& payload);

}  // namespace scenes
