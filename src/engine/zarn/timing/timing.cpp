/*
 * Thin wrappers over the timer service and the scene epoch: DoAfter spends the wait on its own
 * task, GoAfter hands it to the timer thread, and FPS turns an interval into a rate.
 */
#include "zarn/timing/timing.h"

#include <cstdint>
#include <limits>

#include "zarn/timing/timer.h"

namespace zarn::timing {

void DoAfter(Clock::duration duration, std::move_only_function<void()> fn, Epoch epoch) {
    // fn runs on the calling task, and only if SleepInEpoch says the epoch is still current.
    if (SleepInEpoch(epoch, duration)) fn();
}

void GoAfter(Clock::duration duration, std::move_only_function<void()> fn) {
    Schedule(duration, std::move(fn), SceneEpoch());
}

double FPS(Clock::time_point previous, Clock::time_point now) {
    constexpr double kFallback = 1200;
    auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(now - previous).count();
    if (nanos <= 0) return kFallback;
    // Example: 16,666,667 ns gives 1 / 0.016666667, about 60 frames a second.
    double rate = 1.0 / (static_cast<double>(nanos) / nanoPerSecond);
    if (rate >= static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 1.0) return kFallback;
    return rate;
}

}  // namespace zarn::timing
