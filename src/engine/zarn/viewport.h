#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "zarn/event/cid.h"
#include "zarn/state.h"

// The viewport: the world position shown at the window's top-left corner
// (ViewPos). Game code asks for a move with SetScreen; the draw task makes
// it at its next tick, so a frame is never drawn half at the old and half
// at the new position.
namespace zarn {

// True from program start; the console unlocks it for the arrow-key mover.
extern std::atomic<bool> viewportLocked;

// Asks for the viewport at (x, y) and returns at once. Only the latest
// request is kept; the draw task applies it at its next tick in drawing or
// loading mode. A request still waiting when its scene ends is dropped, so
// a scene's last move never leaks into the next one.
void SetScreen(int x, int y);

// Moves the viewport now: sets ViewPos and triggers "ViewportUpdate" with
// the two reals [x, y] (a std::vector<double>) on eb. The scene loop calls it
// with (0, 0) at every scene start.
void updateScreen(int x, int y);

// The draw task's side of SetScreen: the waiting request of the current
// scene, taken out; nothing when there is none.
std::optional<IntPoint> takeViewportRequest();

// The fastest the arrow-key mover goes, in pixels a frame either way: a
// screen of the largest size a frame.
inline constexpr std::int64_t kMaxViewportSpeed = 16384;

// A per-frame handler for "EnterFrame": moves ViewPos by speed along the
// arrow keys held ("RightArrow" minus "LeftArrow" in x, "DownArrow" minus
// "UpArrow" in y), without a "ViewportUpdate". A speed beyond
// kMaxViewportSpeed either way is cut to it (with a WARN), and the position
// stops at the ends of the int range instead of wrapping. Once
// viewportLocked is set it unbinds itself (returns 3) without moving.
event::Bindable moveViewportBinding(std::int64_t speed);

}  // namespace zarn
