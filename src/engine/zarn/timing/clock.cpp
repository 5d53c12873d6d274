#include "zarn/timing/clock.h"

#include <atomic>
#include <limits>

namespace zarn::timing {
namespace {

// The manual clock's ticks, or kSteady while none is installed: one atomic,
// so a reading never sees a half-made switch.
constexpr Clock::rep kSteady = std::numeric_limits<Clock::rep>::min();
std::atomic<Clock::rep> manualTicks{kSteady};

}  // namespace

TimePoint Now() {
    const Clock::rep ticks = manualTicks.load(std::memory_order_acquire);
    return ticks == kSteady ? Clock::now() : TimePoint(Clock::duration(ticks));
}

bool ManualClockInstalled() { return manualTicks.load(std::memory_order_acquire) != kSteady; }

namespace detail {

void SetManualTime(std::optional<TimePoint> time) {
    manualTicks.store(time ? time->time_since_epoch().count() : kSteady, std::memory_order_release);
}

}  // namespace detail
}  // namespace zarn::timing
