#pragma once

#include <chrono>
#include <string>
#include <utility>

#include "zarn/timing/clock.h"

// The key store: which keys and mouse buttons are down, and since when. The
// input task writes it; game code asks it by name ("W", "LeftShift",
// "LeftMouse", ...) from any task.
//
//   if (zarn::IsDown("Spacebar")) jump();
//   auto [down, held] = zarn::IsHeld("E");   // held: time since the press
//
// Two reader/writer locks guard it, always taken keyLock first, then
// durationLock. Press instants and held times are on the engine clock.
namespace zarn {

using KeyClock = timing::Clock;

bool IsDown(const std::string& name);

// (false, 0) when the name is not down; otherwise (true, the time since it
// was pressed).
std::pair<bool, std::chrono::nanoseconds> IsHeld(const std::string& name);
// IsHeld as of the instant `now`.
std::pair<bool, std::chrono::nanoseconds> heldAt(const std::string& name, KeyClock::time_point now);

// Marks the name down, pressed at `pressed`. A name already down keeps its
// first press time.
void setDown(const std::string& name, KeyClock::time_point pressed = timing::Now());
// Removes the name, so its held time starts from 0 at its next press.
void setUp(const std::string& name);

}  // namespace zarn
