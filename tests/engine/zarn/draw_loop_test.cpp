#include "zarn/draw_loop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine_fixture.h"
#include "support/log_capture.h"
#include "zarn/epoch.h"
#include "zarn/render/boxes.h"
#include "zarn/render/drawstack.h"
#include "zarn/state.h"
#include "zarn/viewport.h"

namespace zarn {
namespace {

using render::Color;
using testing::EngineTest;

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};

// The draw task on channels of the test's own; every tick is handed over by
// hand, and a frame is looked at once the window has published it.
class DrawTask : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        render::ResetDrawStack();
        SetLoadingR(nullptr);
        (void)takeViewportRequest();
    }
    void TearDown() override {
        ticks.Close();
        signals.Close();
        if (task.joinable()) task.join();
        render::ResetDrawStack();
        SetLoadingR(nullptr);
        EngineTest::TearDown();
    }

    void Start() {
        task = std::thread([this] { drawLoop(signals, ticks, [this] { ticksStarted = true; }); });
    }
    // Started, first signal taken and its black frame out.
    void Begin() {
        Start();
        Signal();
        ASSERT_TRUE(window->WaitForPublishes(1));
    }
    void Signal() { ASSERT_TRUE(signals.Send(true)); }
    void Tick() { ASSERT_TRUE(ticks.Send(DrawClock::now())); }
    // One tick, and its frame out.
    void TickAndPublish() {
        const int before = window->Publishes();
        Tick();
        ASSERT_TRUE(window->WaitForPublishes(before + 1));
    }
    // In loading mode a signal is noticed after a tick: offer it and tick
    // until it has been taken.
    void SignalWhileLoading() {
        std::atomic<bool> taken{false};
        std::thread sender([&] {
            signals.Send(true);
            taken = true;
        });
        while (!taken) Tick();
        sender.join();
    }

    // A red 4 x 4 box at world (10, 5) on the draw stack.
    void DrawRedBox() {
        auto box = render::NewColorBox(4, 4, kRed);
        box->SetPos(10, 5);
        ASSERT_TRUE(render::Draw(box, 0).has_value());
    }
    // A green 2 x 2 loading renderable at (1, 1).
    void SetGreenLoading() {
        auto box = render::NewColorBox(2, 2, kGreen);
        box->SetPos(1, 1);
        SetLoadingR(box);
    }

    Color Pixel(int x, int y) { return window->LastFrame().At(x, y); }

    Chan<bool> signals;
    Chan<DrawClock::time_point> ticks;
    std::thread task;
    std::atomic<bool> ticksStarted{false};
};

TEST_F(DrawTask, TheFirstSignalPublishesBlackThenEachTickDrawsTheStackAtTheViewport) {
    WinBuffer().Fill(Color{0, 0, 255, 255});  // whatever was there before
    DrawRedBox();
    Start();
    Signal();
    ASSERT_TRUE(window->WaitForPublishes(1));
    EXPECT_EQ(Pixel(0, 0), kBlack);
    EXPECT_EQ(Pixel(10, 5), kBlack);  // still pending: only a tick commits it
    // The ticker starts right after that first publish, on the draw task.
    ticksStarted.wait(false);

    SetScreen(4, 2);
    TickAndPublish();
    EXPECT_EQ(ViewPos.load().X, 4);
    EXPECT_EQ(ViewPos.load().Y, 2);
    // World (10, 5) is drawn at (6, 3) of the buffer.
    EXPECT_EQ(Pixel(6, 3), kRed);
    EXPECT_EQ(Pixel(9, 6), kRed);
    EXPECT_EQ(Pixel(5, 3), kBlack);
    EXPECT_EQ(Pixel(10, 7), kBlack);
    EXPECT_EQ(Pixel(10, 5), kBlack);
}

TEST_F(DrawTask, ModesGoDrawingParkedLoadingDrawing) {
    DrawRedBox();
    SetGreenLoading();
    Begin();
    TickAndPublish();
    EXPECT_EQ(Pixel(10, 5), kRed);  // drawing: the stack, not the loading renderable
    EXPECT_EQ(Pixel(1, 1), kBlack);

    Signal();  // parked
    const int parkedAt = window->Publishes();
    SetScreen(3, 3);  // returns at once though nobody takes it now
    for (int i = 0; i < 3; ++i) Tick();
    EXPECT_EQ(window->Publishes(), parkedAt);  // parked: nothing drawn
    EXPECT_EQ(ViewPos.load().X, 0);         // and the request waits

    Signal();  // loading
    TickAndPublish();
    EXPECT_EQ(Pixel(1, 1), kGreen);  // loading: only the loading renderable, at its own position
    EXPECT_EQ(Pixel(2, 2), kGreen);
    EXPECT_EQ(Pixel(10, 5), kBlack);
    TickAndPublish();  // the previous tick, with its viewport step, is over
    EXPECT_EQ(ViewPos.load().X, 3);
    EXPECT_EQ(ViewPos.load().Y, 3);

    SignalWhileLoading();  // drawing again
    TickAndPublish();
    EXPECT_EQ(Pixel(1, 1), kBlack);
    EXPECT_EQ(Pixel(7, 2), kRed);  // world (10, 5) at viewport (3, 3)
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// What a player waits for ends with a scene's first frame on the screen:
// one line each time drawing resumes, after that frame is published and
// naming the scene it shows. (Each check follows a tick that the task has
// taken, so the frame before it has been logged.)
TEST_F(DrawTask, TheFirstFrameDrawnForEachSceneIsLoggedOnce) {
    testsupport::LogCapture log(dlog::LogLevel::Verbose);
    SetCurrentScene("menu");
    Begin();
    EXPECT_FALSE(log.Contains("Presented the first frame")) << "the black frame at the start shows no scene";
    TickAndPublish();
    TickAndPublish();
    Tick();
    EXPECT_EQ(Count(log.Text(), "Presented the first frame of menu"), 1);

    Signal();  // parked
    Signal();  // loading
    SetCurrentScene("gameLevel");
    TickAndPublish();
    Tick();
    EXPECT_EQ(Count(log.Text(), "Presented the first frame"), 1) << "loading frames are not the scene";
    SignalWhileLoading();  // drawing again
    TickAndPublish();
    Tick();
    EXPECT_EQ(Count(log.Text(), "Presented the first frame of gameLevel"), 1);
    EXPECT_EQ(Count(log.Text(), "Presented the first frame"), 2);
}

TEST_F(DrawTask, LoadingWithoutALoadingRenderableDrawsBlack) {
    DrawRedBox();
    Begin();
    Signal();  // parked
    Signal();  // loading
    TickAndPublish();
    EXPECT_EQ(Pixel(10, 5), kBlack);
    EXPECT_EQ(Pixel(1, 1), kBlack);
}

TEST_F(DrawTask, ARequestMadeBeforeASceneEndIsDroppedAndOneMadeAfterIsApplied) {
    Begin();
    Signal();  // parked, as at a scene end
    SetScreen(30, 40);
    EndSceneEpoch();
    Signal();  // loading
    TickAndPublish();
    TickAndPublish();
    EXPECT_EQ(ViewPos.load().X, 0);
    EXPECT_EQ(ViewPos.load().Y, 0);

    SetScreen(5, 6);  // e.g. from the next scene's start
    TickAndPublish();
    TickAndPublish();
    EXPECT_EQ(ViewPos.load().X, 5);
    EXPECT_EQ(ViewPos.load().Y, 6);
}

TEST_F(DrawTask, ClosingTheTicksEndsTheTaskWhereverItWaits) {
    Start();
    ticks.Close();  // before its first signal
    task.join();
    EXPECT_EQ(window->Publishes(), 0);
}

TEST_F(DrawTask, ClosingTheTicksEndsAParkedTask) {
    Begin();
    Signal();  // parked
    ticks.Close();
    task.join();
    EXPECT_EQ(window->Publishes(), 1);
}

}  // namespace
}  // namespace zarn
