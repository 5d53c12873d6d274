#include "virtual_clock.h"

#include <atomic>

namespace zarn::testsupport {

namespace {

// Ticks of the steady clock since its epoch. Far from zero, so that code
// which treats a zero time point as "never" still sees a real past.
std::atomic<render::Clock::rep> current{0};

render::TimePoint ReadCurrent() {
    return render::TimePoint(render::Clock::duration(current.load(std::memory_order_acquire)));
}

}  // namespace

VirtualClock::VirtualClock() {
    current.store(std::chrono::duration_cast<render::Clock::duration>(std::chrono::hours(1000)).count(),
                  std::memory_order_release);
    previous_ = render::SetNowFunc(&ReadCurrent);
}

VirtualClock::~VirtualClock() { render::SetNowFunc(previous_); }

render::TimePoint VirtualClock::Now() const { return ReadCurrent(); }

void VirtualClock::Advance(render::Clock::duration d) { current.fetch_add(d.count(), std::memory_order_acq_rel); }

}  // namespace zarn::testsupport
