#include "zarn/timing/timer.h"

#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "zarn/dlog/dlog.h"

namespace zarn::timing {
namespace {

struct Call {
    TimePoint due;
    std::uint64_t order;  // calls due at one instant run in the order made
    std::optional<Epoch> epoch;
    Task fn;
};

// Orders the heap so that its front is the call due first.
bool DueLater(const Call& a, const Call& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

bool Cancelled(const Call& c, Epoch now) { return c.epoch && *c.epoch != now; }

// A duration too long for the clock means "never", not an overflow.
TimePoint AddSaturating(TimePoint t, Clock::duration d) {
    if (d > Clock::duration::zero() && d > TimePoint::max() - t) return TimePoint::max();
    return t + d;
}

class TimerService {
public:
    TimerService() { std::thread([this] { Run(); }).detach(); }

    void Schedule(Clock::duration duration, Task fn, std::optional<Epoch> epoch) {
        std::vector<Call> dropped;  // destroyed after the lock is let go
        {
            std::lock_guard lock(mutex_);
            // The first call made in a new scene clears out the calls of
            // the ended ones, so their captures do not wait for due times
            // that no longer matter.
            if (epoch && *epoch > lastEpoch_) {
                lastEpoch_ = *epoch;
                DropCancelled(*epoch, dropped);
            }
            calls_.push_back(Call{AddSaturating(Now(), duration), nextOrder_++, epoch, std::move(fn)});
            std::push_heap(calls_.begin(), calls_.end(), DueLater);
        }
        wake_.notify_one();
        made_.notify_all();
    }

    std::size_t Pending() {
        std::lock_guard lock(mutex_);
        return calls_.size();
    }

    std::uint64_t Made() {
        std::lock_guard lock(mutex_);
        return nextOrder_;
    }

    void WaitMade(std::uint64_t n) {
        std::unique_lock lock(mutex_);
        made_.wait(lock, [&] { return nextOrder_ >= n; });
    }

    // Clocks switch under the lock: the thread then looks again with the
    // new time and cannot miss it between its look and its wait.
    void InstallManual() {
        {
            std::lock_guard lock(mutex_);
            if (!ManualClockInstalled()) {
                detail::SetManualTime(Clock::now());
                return;
            }
        }
        dlog::Warn("InstallManualClock: a manual clock is installed already; it keeps its time");
    }

    void RemoveManual() {
        {
            std::lock_guard lock(mutex_);
            detail::SetManualTime(std::nullopt);
        }
        wake_.notify_one();
        settled_.notify_all();
    }

    void Advance(Clock::duration duration) {
        std::unique_lock lock(mutex_);
        if (!ManualClockInstalled()) {
            dlog::Error("AdvanceManualClock without a manual clock installed");
            return;
        }
        const TimePoint now = Now();
        if (duration < Clock::duration::zero() || duration > TimePoint::max() - now) {
            dlog::Error("AdvanceManualClock refused:", duration.count(), "ns is negative or past the clock's range");
            return;
        }
        const TimePoint until = now + duration;
        detail::SetManualTime(until);
        wake_.notify_one();
        settled_.wait(lock, [&] { return !ManualClockInstalled() || Settled(until); });
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (!calls_.empty() && calls_.front().due <= Now()) {
                HandOver(lock);
                continue;
            }
            // Nothing due: an advance of the manual clock may be complete.
            settled_.notify_all();
            if (calls_.empty() || ManualClockInstalled()) {
                wake_.wait(lock);
            } else {
                // A call made meanwhile may be due earlier: look again. The
                // due time is copied: a call made while this waits may move
                // the heap's storage.
                const TimePoint due = calls_.front().due;
                wake_.wait_until(lock, due);
            }
        }
    }

    // Takes the call due first out of the heap and gives it to the pool.
    // A call that runs counts as in flight from here until it returns.
    void HandOver(std::unique_lock<std::mutex>& lock) {
        std::pop_heap(calls_.begin(), calls_.end(), DueLater);
        Call call = std::move(calls_.back());
        calls_.pop_back();
        const bool runs = !Cancelled(call, SceneEpoch());
        if (runs) ++inFlight_;
        lock.unlock();
        if (runs) {
            go([this, call = std::move(call)]() mutable { RunCall(call); });
        } else {
            call.fn = nullptr;  // a dropped call's captures die unlocked
        }
        lock.lock();
    }

    void RunCall(Call& call) {
        // Counted out even when fn throws (the pool logs it).
        struct Returned {
            TimerService* timer;
            ~Returned() { timer->Returned(); }
        } returned{this};
        // The scene may have ended while the call waited for a worker.
        if (!Cancelled(call, SceneEpoch())) call.fn();
        call.fn = nullptr;
    }

    void Returned() {
        {
            std::lock_guard lock(mutex_);
            --inFlight_;
        }
        settled_.notify_all();
    }

    // With the lock held: every call due by `until` has run to its end.
    bool Settled(TimePoint until) const {
        return inFlight_ == 0 && (calls_.empty() || calls_.front().due > until);
    }

    // With the lock held.
    void DropCancelled(Epoch now, std::vector<Call>& dropped) {
        auto kept = std::partition(calls_.begin(), calls_.end(), [now](const Call& c) { return !Cancelled(c, now); });
        if (kept == calls_.end()) return;
        std::move(kept, calls_.end(), std::back_inserter(dropped));
        calls_.erase(kept, calls_.end());
        std::make_heap(calls_.begin(), calls_.end(), DueLater);
    }

    std::mutex mutex_;
    std::condition_variable wake_;      // the thread: a call made, the clock moved
    std::condition_variable settled_;   // advancers: nothing due, a call returned
    std::condition_variable made_;      // WaitDelayedCallsMade
    std::vector<Call> calls_;  // a heap under DueLater
    std::uint64_t nextOrder_ = 0;
    std::size_t inFlight_ = 0;  // handed to the pool, not yet returned
    Epoch lastEpoch_ = 0;
};

// Never destroyed: its thread waits on it while the process exits.
TimerService& Timer() {
    static auto* timer = new TimerService;
    return *timer;
}

}  // namespace

void Schedule(Clock::duration duration, Task fn, std::optional<Epoch> epoch) {
    Timer().Schedule(duration, std::move(fn), epoch);
}

std::shared_ptr<Chan<bool>> After(Clock::duration duration) {
    auto ch = std::make_shared<Chan<bool>>();
    Schedule(duration, [ch] { ch->Close(); }, std::nullopt);
    return ch;
}

std::size_t PendingDelayedCalls() { return Timer().Pending(); }

std::uint64_t DelayedCallsMade() { return Timer().Made(); }

void WaitDelayedCallsMade(std::uint64_t n) { Timer().WaitMade(n); }

void InstallManualClock() { Timer().InstallManual(); }

void RemoveManualClock() { Timer().RemoveManual(); }

void AdvanceManualClock(Clock::duration duration) { Timer().Advance(duration); }

}  // namespace zarn::timing
