#pragma once

#include "zarn/zarnerr/zarnerr.h"

// What the game sets up between reading its configuration and starting the
// engine: the asset bundle as the engine's file hooks, the songs as sounds
// read after the menu has started, the loading animation, the draw stack, the console commands and the scenes.
namespace scenes {

// The draw stack, bottom to top: the floor list, the overlay list, the
// world heap, the HUD heap, the draw-rate and logic-rate counters.
void SetGameDrawStack();

// The whole preparation, in that order. An error: the loading animation
// could not be loaded.
zarn::Status PrepareGame();

}  // namespace scenes
