#include "effects/stain_post.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "class/labels.h"
#include "class/payloads.h"
#include "effects_fixture.h"
#include "zarn/epoch.h"
#include "zarn/event/event.h"

namespace effects {
namespace {

using testing::EffectsTest;
using testing::Stains;

// Particle n of frame f stains at (n, f).
class_::StainPayload Of(int pID, int frame) { return {pID, frame, 1, class_::LabelWater}; }

using StainPostTest = EffectsTest;

// Raised outside a frame a stain goes out at once. Raised during a frame
// (the way sources end their particles) the stains wait for the frame's end
// and then arrive in particle order, whatever order the particles ended in.
TEST_F(StainPostTest, AFramesStainsArriveAtItsEndInParticleOrder) {
    Stains stains;
    zarn::event::ApplyPending();
    RaiseStain(99, Of(99, -1));
    ASSERT_TRUE(stains.WaitFor(1));

    const std::vector<int> ending{40, 7, 23, 3, 15};
    std::atomic<int> frame = 0;
    std::atomic<int> arrivedDuringFrame = 0;
    zarn::event::GlobalBind(
        [&](zarn::event::CID, const std::any&) {
            for (int pID : ending) RaiseStain(pID, Of(pID, frame.load()));
            // The task that delivers is free to run (and may still be
            // delivering the last frame's): only the frame holds these.
            std::this_thread::yield();
            for (const class_::StainPayload& s : stains.Values()) arrivedDuringFrame += s[1] == frame.load();
            return 0;
        },
        "EnterFrame");
    constexpr int kFrames = 4;
    for (; frame < kFrames; ++frame) frames.Step();
    ASSERT_TRUE(stains.WaitFor(1 + kFrames * ending.size()));

    std::vector<class_::StainPayload> want{Of(99, -1)};
    std::vector<int> ordered = ending;
    std::sort(ordered.begin(), ordered.end());
    for (int f = 0; f < kFrames; ++f) {
        for (int pID : ordered) want.push_back(Of(pID, f));
    }
    EXPECT_EQ(stains.Values(), want);
    EXPECT_EQ(arrivedDuringFrame.load(), 0);
}

// A stepped frame is over only once its stains have arrived: a recorder
// read right after the step holds them all, and one that goes out of scope
// then is never called late. The task that delivers them used to run after
// the step had returned.
TEST_F(StainPostTest, AFramesStainsHaveArrivedWhenItsStepReturns) {
    Stains stains;
    zarn::event::ApplyPending();
    RaiseStain(0, Of(-1, -1));  // binds the frame marks, and is out of frame
    frames.Step();
    ASSERT_EQ(stains.Values().size(), 1U);
    constexpr int kPerFrame = 400;
    std::atomic<int> frame = 0;
    zarn::event::GlobalBind(
        [&frame](zarn::event::CID, const std::any&) {
            for (int pID = kPerFrame; pID > 0; --pID) RaiseStain(pID, Of(pID, frame.load()));
            return 0;
        },
        "EnterFrame");
    constexpr int kFrames = 6;
    for (; frame < kFrames; ++frame) {
        frames.Step();
        ASSERT_EQ(stains.Values().size(), 1U + (frame + 1) * kPerFrame) << "after frame " << frame.load();
    }
}

// Stains raised by several tasks, during frames and between them, each
// arrive exactly once; none waits past the end of the frame it was raised in.
TEST_F(StainPostTest, StainsFromManyTasksAllArriveOnce) {
    Stains stains;
    zarn::event::ApplyPending();
    RaiseStain(0, Of(-1, -1));  // binds the frame marks
    ASSERT_TRUE(stains.WaitFor(1));
    constexpr int kTasks = 4;
    constexpr int kEach = 400;
    std::atomic<int> started = 0;
    std::vector<std::thread> tasks;
    for (int t = 0; t < kTasks; ++t) {
        tasks.emplace_back([t, &started] {
            ++started;
            for (int n = 0; n < kEach; ++n) RaiseStain(n, Of(n, t));
        });
    }
    // Frames open and close while the tasks raise.
    while (started.load() < kTasks) frames.Step();
    frames.Step(20);
    for (auto& t : tasks) t.join();
    frames.Step();
    ASSERT_TRUE(stains.WaitFor(1 + kTasks * kEach));

    std::vector<class_::StainPayload> want{Of(-1, -1)};
    for (int t = 0; t < kTasks; ++t) {
        for (int n = 0; n < kEach; ++n) want.push_back(Of(n, t));
    }
    auto got = stains.Values();
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

// A scene that ends right after a frame still gets that frame's stains, on
// its own bus, and the next scene's bus gets none of them.
TEST_F(StainPostTest, AFramesStainsReachItsBusAfterTheSceneEnds) {
    Stains old;
    zarn::event::ApplyPending();
    RaiseStain(0, Of(-1, -1));
    ASSERT_TRUE(old.WaitFor(1));
    zarn::event::GlobalBind(
        [](zarn::event::CID, const std::any&) {
            for (int pID = 0; pID < 50; ++pID) RaiseStain(pID, Of(pID, 0));
            return 0;
        },
        "EnterFrame");
    frames.Step();
    Fresh();
    zarn::EndSceneEpoch();
    Stains next;
    zarn::event::ApplyPending();
    ASSERT_TRUE(old.WaitFor(51));
    zarn::event::ThisBus()->TriggerBack("Settle").wait();
    EXPECT_EQ(old.Values().size(), 51U);
    EXPECT_TRUE(next.Values().empty());
}

}  // namespace
}  // namespace effects
