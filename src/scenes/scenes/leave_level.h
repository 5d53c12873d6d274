#pragma once

#include "characters/player.h"
#include "zarn/rng/rng.h"
#include "zarn/scene.h"

// What ending a level, or dying in the hub, does to the run. The level
// scene's end calls LeaveLevel once its loop has ended on the player's
// LevelComplete or Dead, and returns what it gives.
//
//   zarn::NextScene End() { return LeaveLevel(*CurrentPlayer(), *zarn::SceneRandom()); }
namespace scenes {

// Completed (LevelComplete wins over Dead): the chosen level's bonus code
// goes to the player's AddBonus with a copy of an upgrade drawn from random
// as its payload, before the kit is saved, and the run goes back to the hub
// until totalZones levels are cleared, then to "gameComplete". Dead: the
// run is reset (the next hub hands out the starter kit) and goes to
// "gameComplete". Either way the infra-red flag is cleared, the kit saved
// (devices off), the song stopped and zonesCleared counted up. The fade is
// the level's: rate 0.0125 over 500 frames.
zarn::NextScene LeaveLevel(characters::Player& player, zarn::rng::Source& random);

// The run after a death, wherever it happened: reset, the kit saved, the
// song stopped, and the completion screen next (no hand-over).
zarn::NextScene EndRunOnDeath(characters::Player& player);

}  // namespace scenes
