#pragma once

#include "class/payloads.h"

// Where the stains of ending chemical particles go out as "ParticleStop".
// A spray ends a hundred or more particles a frame, and a task of its own
// for each stain cost the frame more than everything else the sprays do.
// So a stain raised during a logic frame waits for the frame's end, and the
// frame's stains then go out together, in particle order, one after another
// on one task. A stain raised outside a frame goes out at once, on that same
// one task. Every handler still receives one "ParticleStop" (a StainPayload)
// per stain, on the bus that was current when the stain was raised. Until
// the last stain raised has been delivered, the bus does not count as
// quiet (event::AwaitIdle).
//
// A frame is what lies between the first and the last "EnterFrame" handler
// of a dispatch: the post binds two global handlers on each bus it is used
// on, at the highest and at the lowest priority. Particle sources end their
// particles in their own (default-priority) frame handlers, so within it.
namespace effects {

// Raises "ParticleStop" with the stain of the particle pID.
void RaiseStain(int pID, const class_::StainPayload& stain);

}  // namespace effects
