#pragma once

#include <chrono>

// The time that animations, scroll boxes and rate counters read when they
// are drawn. It is the steady clock unless a test installs a clock of its
// own, so that frame timing can be stepped instead of slept through.
namespace zarn::render {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

// A plain function keeps the read cheap and free of locks on the draw task.
using NowFunc = TimePoint (*)();

TimePoint Now();

// Installs fn as the time source; nullptr restores the steady clock.
// Returns the previous source (nullptr for the steady clock).
NowFunc SetNowFunc(NowFunc fn);

}  // namespace zarn::render
