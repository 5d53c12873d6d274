#pragma once

#include "zarn/scene.h"

// Scene transitions: frames drawn straight into the window buffer between
// two scenes, as fast as the window takes them.
namespace zarn {

// Each frame i from 0 to `frames` darkens the buffer (already darkened by
// the frames before) by rate * i percent and asks for more; frame frames + 1
// leaves it alone and ends the transition, so frames + 2 frames are shown.
Transition TransitionFade(float rate, int frames);

// Plays the result's transition, if any: calls it with the window buffer and
// publishes each frame, the one that ends it included. Returns the number of
// frames published.
int sceneTransition(const SceneResult& result);

}  // namespace zarn
