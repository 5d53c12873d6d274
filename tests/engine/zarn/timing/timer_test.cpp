#include "zarn/timing/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "zarn/timing/timing.h"

namespace zarn::timing {
namespace {

using namespace std::chrono_literals;

// Hundreds of pending delayed calls wait in the timer, not each on a worker
// of the task pool.
TEST(Timer, PendingCallsHoldNoThreads) {
    const int before = GoWorkerCount();
    GoAfter(1h, [] {});  // lets go of calls that ended scenes left behind
    const std::size_t pending = PendingDelayedCalls();
    for (int i = 0; i < 300; ++i) GoAfter(1h, [] {});
    EXPECT_EQ(PendingDelayedCalls(), pending + 300);
    EXPECT_LT(GoWorkerCount() - before, 10);
}

// Due calls run on pool tasks, none before its time, whatever the order
// they were made in.
TEST(Timer, DueCallsRunOnPoolTasksNoneEarly) {
    const auto start = std::chrono::steady_clock::now();
    const auto caller = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<std::chrono::milliseconds> late;  // ran at, minus its delay
    std::atomic<bool> onCaller{false};
    std::promise<void> last;
    auto record = [&](std::chrono::milliseconds delay) {
        return [&, delay] {
            if (std::this_thread::get_id() == caller) onCaller = true;
            bool all = false;
            {
                std::lock_guard lock(mutex);
                late.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now() - start) -
                               delay);
                all = late.size() == 3;
            }
            // Last: the test's locals end once the promise is kept.
            if (all) last.set_value();
        };
    };
    for (auto delay : {60ms, 20ms, 40ms}) GoAfter(delay, record(delay));
    last.get_future().wait();
    for (auto l : late) EXPECT_GE(l.count(), 0);
    EXPECT_FALSE(onCaller.load());
}

// A scene end drops the calls of the ended scene; the first call of the new
// scene lets go of them at once.
TEST(Timer, SceneEndDropsTheEndedScenesCalls) {
    auto capture = std::make_shared<int>(0);
    std::atomic<bool> ran{false};
    GoAfter(10s, [&ran, capture] { ran = true; });
    EXPECT_EQ(capture.use_count(), 2);
    EndSceneEpoch();
    std::promise<void> next;
    GoAfter(50ms, [&] { next.set_value(); });
    EXPECT_EQ(capture.use_count(), 1) << "the ended scene's call is let go";
    next.get_future().wait();
    EXPECT_FALSE(ran.load());
}

// A timeout and the scene end as cases of one wait, next to two queues: the
// wait ends by whichever comes first, with no polling.
TEST(Timer, AWaitEndsByEachOfItsCases) {
    enum { kTimeout, kSceneEnd, kQueue, kOverride };
    for (int which : {kTimeout, kSceneEnd, kQueue, kOverride}) {
        SCOPED_TRACE(which);
        Chan<bool> queue;
        Chan<bool> override;
        const Epoch epoch = SceneEpoch();
        const auto timeout = After(which == kTimeout ? 20ms : 1h);
        std::promise<SelectResult> woke;
        std::thread waiter([&] {
            woke.set_value(Select(RecvCase(*timeout), RecvCase(*ClearDelayCh(epoch)), RecvCase(queue),
                                  RecvCase(override)));
        });
        if (which == kSceneEnd) EndSceneEpoch();
        // Waking a queue: send without blocking until nobody takes it.
        bool woken = false;
        while (!woken && (which == kQueue || which == kOverride)) {
            bool wake = true;
            woken = (which == kQueue ? queue : override).TrySend(wake);
            if (!woken) std::this_thread::yield();
        }
        const SelectResult result = woke.get_future().get();
        waiter.join();
        EXPECT_EQ(result.index, which);
        EXPECT_EQ(result.ok, which == kQueue || which == kOverride) << "closed for the timeout and the scene end";
    }
}

// A task started for a scene that has ended meanwhile sees the end at once.
TEST(Timer, TheSceneEndOfAnEndedSceneIsAlreadyClosed) {
    const Epoch epoch = SceneEpoch();
    EndSceneEpoch();
    EXPECT_EQ(ClearDelayCh(epoch)->Recv(), std::nullopt);
    EXPECT_FALSE(ClearDelayCh()->Closed());
}

}  // namespace
}  // namespace zarn::timing
