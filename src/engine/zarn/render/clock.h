#pragma once

#include "zarn/timing/clock.h"

// The time that animations, scroll boxes and rate counters read when they
// are drawn: the engine clock, so a test's manual clock steps frame timing
// instead of sleeping through it.
namespace zarn::render {

using Clock = timing::Clock;
using TimePoint = timing::TimePoint;

inline TimePoint Now() { return timing::Now(); }

}  // namespace zarn::render
