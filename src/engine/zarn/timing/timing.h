#pragma once

#include <chrono>
#include <functional>

#include "zarn/epoch.h"
#include "zarn/go.h"
#include "zarn/timing/clock.h"

namespace zarn::timing {

// A frame rate as a frame period: 10^9 / rate nanoseconds, truncated.
inline constexpr double nanoPerSecond = 1e9;

// Blocks the calling task for the duration (SleepInEpoch), then runs fn on
// it, unless the scene ended meanwhile. The epoch defaults to the one
// current where DoAfter is called; a task started for it should pass the
// epoch of the code that started the task, so a scene end before the task
// even began still cancels.
void DoAfter(Clock::duration duration, std::move_only_function<void()> fn,
             Epoch epoch = SceneEpoch());

// Runs fn on a pool task after the duration, unless the scene ends first
// (the epoch is taken now). The wait costs no thread: the timer service
// (timer.h) holds every pending call.
void GoAfter(Clock::duration duration, std::move_only_function<void()> fn);

// Frames per second between two instants: 1 / seconds; 1200 when the
// interval is zero or negative or the rate does not fit a 32-bit integer.
double FPS(Clock::time_point previous, Clock::time_point now);

}  // namespace zarn::timing
