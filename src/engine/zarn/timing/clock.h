#pragma once

#include <chrono>
#include <optional>

// The engine's one clock. Every timer, animation, held-key reading and timed
// statistic reads it, so a test that installs a manual clock (timer.h) moves
// the whole engine's time at once instead of sleeping through it.
namespace zarn::timing {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

// The steady clock, or the manual clock's reading while one is installed.
// Lock-free: the draw task reads it for every animation.
TimePoint Now();

// Whether a manual clock is installed.
bool ManualClockInstalled();

namespace detail {
// Installs (a time), moves or removes (nothing) the manual clock. Only the
// timer service calls it, under its own lock, so that its thread never
// misses a move.
void SetManualTime(std::optional<TimePoint> time);
}  // namespace detail

}  // namespace zarn::timing
