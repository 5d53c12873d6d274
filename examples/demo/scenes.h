#pragma once

// The demo's two scenes, "yard" and "lab": each shows sprites, a title and a
// particle spray for a few seconds and then fades into the other.
namespace demo {

// Registers both scenes. With hold set the yard never ends, so a screenshot
// can be taken at leisure; it prints "demo: yard is running" once its spray
// has filled out.
void AddScenes(bool hold);

}  // namespace demo
