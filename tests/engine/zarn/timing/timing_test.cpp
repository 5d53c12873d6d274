#include "zarn/timing/timing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace zarn::timing {
namespace {

using namespace std::chrono_literals;

TEST(DoAfter, RunsAfterTheDurationOnTheCallingTask) {
    auto caller = std::this_thread::get_id();
    std::thread::id ranOn;
    auto start = Clock::now();
    DoAfter(20ms, [&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, caller);
    EXPECT_GE(Clock::now() - start, 20ms);
}

TEST(DoAfter, SceneEndCancelsAWaitingCall) {
    std::atomic<bool> ran{false};
    std::promise<void> returned;
    // The task may only start after the scene end (a slow thread start):
    // it takes the epoch of the code that started it.
    go([&, epoch = SceneEpoch()] {
        DoAfter(10s, [&] { ran = true; }, epoch);
        returned.set_value();
    });
    std::this_thread::sleep_for(20ms);
    EndSceneEpoch();
    returned.get_future().wait();
    EXPECT_FALSE(ran.load());
}

// A call made just before the scene end, whose task only begins to wait
// after it, must not run in the next scene.
TEST(DoAfter, CallMadeBeforeTheSceneEndButNotYetWaitingNeverRuns) {
    std::atomic<bool> ran{false};
    std::promise<void> release;
    std::promise<void> returned;
    Epoch made = SceneEpoch();
    go([&, made, gate = release.get_future().share()] {
        gate.wait();
        DoAfter(1ms, [&] { ran = true; }, made);
        returned.set_value();
    });
    EndSceneEpoch();
    release.set_value();
    returned.get_future().wait();
    EXPECT_FALSE(ran.load());

    std::atomic<bool> ranAsync{false};
    std::promise<void> asyncDone;
    GoAfter(1ms, [&] { ranAsync = true; });
    EndSceneEpoch();  // before or after the task starts: either way it is cancelled
    GoAfter(1ms, [&] { asyncDone.set_value(); });
    asyncDone.get_future().wait();
    std::this_thread::sleep_for(5ms);
    EXPECT_FALSE(ranAsync.load());
}

TEST(DoAfter, CallMadeAfterTheSceneEndRuns) {
    EndSceneEpoch();
    bool ran = false;
    DoAfter(1ms, [&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST(FPS, Table) {
    auto t0 = Clock::now();
    struct Case {
        Clock::duration interval;
        double expected;
    };
    const Case cases[] = {
        {0ns, 1200},   // equal instants
        {-5ms, 1200},  // backwards
        {1s, 1},
        {250ms, 4},
        {1ns, 1e9},  // the fastest a nanosecond clock can show still fits
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(FPS(t0, t0 + c.interval), c.expected) << c.interval.count();
    }
    EXPECT_NEAR(FPS(t0, t0 + std::chrono::nanoseconds(16666667)), 60.0, 0.001);
}

}  // namespace
}  // namespace zarn::timing
