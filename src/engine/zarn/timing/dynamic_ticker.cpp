/*
 * Runs each DynamicTicker's loop on its own thread. The thread waits on a control channel until
 * the next tick falls due, then offers that tick on the ticks channel while still listening for
 * control. SetTick and Stop only send Control messages, and the loop applies them. On a stop the
 * loop closes both channels, so later sends fail and users waiting on ticks return. The object and
 * its thread both hold the channels through one shared pointer.
 */
#include "zarn/timing/dynamic_ticker.h"

#include "zarn/dlog/dlog.h"

namespace zarn::timing {

namespace {
constexpr auto kIdlePeriod = std::chrono::hours(1000);
}

DynamicTicker::DynamicTicker()
    : channels_(std::make_shared<Channels>()), task_(Run, channels_) {}

DynamicTicker::~DynamicTicker() {
    // Without this stop the loop would keep waiting out its period, and the join below would
    // block. After an earlier Stop this send fails, which is harmless here; the join then only
    // waits for Run to finish closing the channels.
    channels_->control.Send({true, {}});
    task_.join();
}

Chan<DynamicTicker::Clock::time_point>& DynamicTicker::C() { return channels_->ticks; }

void DynamicTicker::SetTick(Clock::duration period) {
    if (period <= Clock::duration::zero()) {
        dlog::Warn("Dynamic Ticker period must be positive, keeping the old one");
        return;
    }
    // The send fails once Run has closed the control channel, which happens only after a stop.
    if (!channels_->control.Send({false, period})) {
        dlog::Warn("Dynamic Ticker already stopped, new period ignored");
    }
}

void DynamicTicker::Stop() {
    if (!channels_->control.Send({true, {}})) dlog::Warn("Dynamic Ticker stopped twice");
}

void DynamicTicker::Run(std::shared_ptr<Channels> channels) {
    // Until a period arrives, the loop still wakes every 1,000 hours and offers a tick.
    Clock::duration period = kIdlePeriod;
    Clock::time_point next = Clock::now() + period;
    // Each new period counts from the moment it is applied: 50 ms set at 10 ms makes the next tick
    // due at 60 ms. It returns false for a stop, which ends the loop.
    auto apply = [&](const Control& c) {
        period = c.period;
        next = Clock::now() + period;
        return !c.stop;
    };
    for (;;) {
        std::optional<Control> control;
        auto status = channels->control.RecvUntil(next, control);
        if (status == Chan<Control>::RecvStatus::Closed) break;
        if (status == Chan<Control>::RecvStatus::Value) {
            if (!apply(*control)) break;
            continue;
        }
        // A tick fell due. Ticks that fall due while it is offered collapse
        // into the next one.
        Clock::time_point tick = Clock::now();
        while (next <= tick) next += period;
        control.reset();
        // Case 0 is a control message and case 1 is a taker for the tick. Example: with a period
        // of 10 ms, next at 100 ms and the tick read at 125 ms, the loop above moved next to 130
        // ms, so the ticks due at 110 and 120 ms fold into this one.
        auto picked = Select(RecvCase(channels->control, control), SendCase(channels->ticks, tick));
        // A control message that wins the select drops the tick on offer; a new period restarts
        // the count from now.
        if (picked.index == 0 && control && !apply(*control)) break;
    }
    // Closing ticks returns users blocked on C, and closing control makes every later SetTick or
    // Stop send fail.
    channels->ticks.Close();
    channels->control.Close();
}

std::shared_ptr<DynamicTicker> NewDynamicTicker() { return std::make_shared<DynamicTicker>(); }

void SetTick(const std::shared_ptr<DynamicTicker>& ticker, DynamicTicker::Clock::duration period) {
    if (!ticker) {
        dlog::Warn("SetTick on no Dynamic Ticker");
        return;
    }
    ticker->SetTick(period);
}

void Stop(const std::shared_ptr<DynamicTicker>& ticker) {
    if (!ticker) {
        dlog::Warn("Stop on no Dynamic Ticker");
        return;
    }
    ticker->Stop();
}

}  // namespace zarn::timing
