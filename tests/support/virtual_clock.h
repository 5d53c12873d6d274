#pragma once

#include <chrono>

#include "zarn/render/clock.h"

// A clock that moves only when a test says so. While one lives it is the
// time source of every drawn animation, scroll box and rate counter, so
// frame timing is stepped instead of slept through. Only one may live at a
// time; the earlier source comes back when it goes.
//
//   VirtualClock clock;
//   anim->Draw(buffer);
//   clock.Advance(16ms);
namespace zarn::testsupport {

class VirtualClock {
public:
    VirtualClock();
    ~VirtualClock();
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    render::TimePoint Now() const;
    void Advance(render::Clock::duration d);

private:
    render::NowFunc previous_;
};

}  // namespace zarn::testsupport
