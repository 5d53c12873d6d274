#pragma once

#include <chrono>

#include "zarn/render/clock.h"

// A clock that moves only when a test says so. While one lives it is the
// engine clock (zarn/timing/clock.h): every drawn animation, scroll box,
// rate counter, held key, timed statistic, delayed call, epoch sleep and
// sound-channel pause reads it, so timing is stepped instead of slept
// through. Only one may live at a time; the steady clock comes back when it
// goes.
//
//   VirtualClock clock;
//   anim->Draw(buffer);
//   clock.Advance(16ms);   // every delayed call due by now has run
namespace zarn::testsupport {

class VirtualClock {
public:
    VirtualClock();
    ~VirtualClock();
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    render::TimePoint Now() const;
    // Moves the clock forward; returns once every delayed call due by the
    // new time has run to its end (timing::AdvanceManualClock).
    void Advance(render::Clock::duration d);
};

}  // namespace zarn::testsupport
