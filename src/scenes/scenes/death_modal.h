#pragma once

#include <memory>

#include "characters/player.h"

// The "Game Over" panel the level shows once the player has died: the
// run's zone progress as a green run over a purple track with a tick per
// zone, and "Continue", whose click marks the player dead so the level
// ends. Everything goes on the HUD heap; the level carries on behind it,
// and another "PlayerDead" draws another panel on top.
namespace scenes {

// Draws one panel for the player, with the run's progress as it is now.
void DrawDeathModal(std::weak_ptr<characters::Player> player);

// Binds DrawDeathModal to "PlayerDead" for everyone; the level start calls
// it.
void BindDeathModal(std::weak_ptr<characters::Player> player);

}  // namespace scenes
