#include "zarn/timing/timer.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zarn::timing {
namespace {

using Clock = std::chrono::steady_clock;

struct Call {
    Clock::time_point due;
    std::uint64_t order;  // calls due at one instant run in the order made
    std::optional<Epoch> epoch;
    Task fn;
};

// Orders the heap so that its front is the call due first.
bool DueLater(const Call& a, const Call& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

bool Cancelled(const Call& c, Epoch now) { return c.epoch && *c.epoch != now; }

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
            calls_.push_back(Call{Clock::now() + duration, nextOrder_++, epoch, std::move(fn)});
            std::push_heap(calls_.begin(), calls_.end(), DueLater);
        }
        wake_.notify_one();
    }

    std::size_t Pending() {
        std::lock_guard lock(mutex_);
        return calls_.size();
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (calls_.empty()) {
                wake_.wait(lock);
                continue;
            }
            const Clock::time_point due = calls_.front().due;
            if (Clock::now() < due) {
                // A call made meanwhile may be due earlier: look again.
                wake_.wait_until(lock, due);
                continue;
            }
            std::pop_heap(calls_.begin(), calls_.end(), DueLater);
            Call call = std::move(calls_.back());
            calls_.pop_back();
            lock.unlock();
            if (!Cancelled(call, SceneEpoch())) go(std::move(call.fn));
            call.fn = nullptr;  // a dropped call's captures die unlocked
            lock.lock();
        }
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
    std::condition_variable wake_;
    std::vector<Call> calls_;  // a heap under DueLater
    std::uint64_t nextOrder_ = 0;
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

}  // namespace zarn::timing
