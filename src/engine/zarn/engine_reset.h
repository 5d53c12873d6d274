#pragma once

// What a scene leaves behind is dropped between two scenes.
namespace zarn {

// Ends the scene epoch (delayed calls, epoch sleeps, a waiting SetScreen
// request and the scene's identifiers and spaces all drop themselves by
// it), then puts an empty event bus, collision tree, mouse index, entity
// table and draw stack in place of the scene's, and lets the new draw stack
// take in its pending changes once.
void resetEngine();

}  // namespace zarn
