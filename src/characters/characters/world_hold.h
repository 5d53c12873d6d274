#pragma once

// Whether the level's world stands still. The pause sets it; while it is
// set the enemies' frame step does nothing, so a paused game keeps its
// enemies where they are, with their timers and paths as they were.
namespace characters {

bool WorldHeld();
void HoldWorld(bool held);

}  // namespace characters
