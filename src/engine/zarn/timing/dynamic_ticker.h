#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "zarn/chan.h"

namespace zarn::timing {

// A ticker whose period can change while it runs. Its task offers each tick
// on C until a user takes it, a new period arrives or the ticker stops; ticks
// that fall due while one is being offered are dropped, except one, which is
// offered at once, so a slow user never gets a burst. Until SetTick the
// period is 1,000 hours: no tick in practice.
class DynamicTicker {
public:
    using Clock = std::chrono::steady_clock;

    DynamicTicker();
    ~DynamicTicker();
    DynamicTicker(const DynamicTicker&) = delete;
    DynamicTicker& operator=(const DynamicTicker&) = delete;

    // The ticks. Closed once the ticker stops: a receive then returns nothing
    // at once, so users stop waiting on it after Stop.
    Chan<Clock::time_point>& C();

    // Restarts the ticker with a new period, counted from now. On a stopped
    // ticker it logs a WARN and does nothing.
    void SetTick(Clock::duration period);

    // Stops the ticker and ends its task. A second Stop logs a WARN and does
    // nothing else; neither blocks.
    void Stop();

private:
    struct Control {
        bool stop;
        Clock::duration period;
    };
    struct Channels {
        Chan<Clock::time_point> ticks;
        Chan<Control> control;
    };

    static void Run(std::shared_ptr<Channels> channels);

    std::shared_ptr<Channels> channels_;
    std::thread task_;
};

std::shared_ptr<DynamicTicker> NewDynamicTicker();

// SetTick and Stop through a pointer that may be empty: no ticker is treated
// like a stopped one (a WARN, nothing else).
void SetTick(const std::shared_ptr<DynamicTicker>& ticker, DynamicTicker::Clock::duration period);
void Stop(const std::shared_ptr<DynamicTicker>& ticker);

}  // namespace zarn::timing
