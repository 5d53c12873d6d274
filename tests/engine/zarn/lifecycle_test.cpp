/*
 * Runs a Lifecycle from start to end on a headless driver. The driver's Main takes the lifecycle
 * as its callback. The test then reaches the running code through the draw channel and through the
 * window the driver records, and ends the run by closing that window. Logs are captured so the
 * start-up steps can be checked in order. The fixture sets DrawFrameRate for each test and
 * restores it afterwards, and a second test makes buffer creation fail before any window exists.
 */
#include "zarn/lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine_fixture.h"
#include "platform/headless_driver.h"
#include "support/log_capture.h"
#include "zarn/keys.h"
#include "zarn/state.h"
#include "zarn/window.h"

namespace zarn {
namespace {

using testing::EngineTest;
using testing::kBufferH;
using testing::kBufferW;
using testing::EventLog;

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // DrawFrameRate is read and written as process-wide state, so the value in force before
        // the test is kept for TearDown to put back.
        savedRate = DrawFrameRate.load();
        DrawFrameRate = 1000;  // frames come quickly; nothing waits on their timing
    }
    void TearDown() override {
        DrawFrameRate = savedRate;
        EngineTest::TearDown();
    }

    int savedRate = 0;
    platform::HeadlessDriver screen;
    // Each Lifecycle built in a test takes these two channels; a send on draw succeeding is how
    // the test knows the draw task is running.
    Chan<bool> draw;
    Chan<bool> quit;
};

// Whole run: window up, frames drawn, a key reaches the bus, closing the
// window ends everything the lifecycle started, and the driver returns.
TEST_F(LifecycleTest, RunsFromWindowToCloseAndOnlyOnce) {
    testsupport::LogCapture log(dlog::LogLevel::Info);
    Lifecycle lifecycle(draw, quit);
    // Main runs on its own thread because it returns only once the window is closed, and the test
    // must keep driving the run meanwhile.
    std::thread mainThread([&] { screen.Main([&](platform::Driver& s) { lifecycle(s); }); });

    ASSERT_TRUE(draw.Send(true));  // taken by the draw task, so the window exists
    auto shown = screen.LastWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Options().Width, kBufferW);
    EXPECT_EQ(shown->Options().Height, kBufferH);
    EXPECT_EQ(ScreenControl(), &screen);
    EXPECT_EQ(WinBuffer().Width(), kBufferW);
    ASSERT_TRUE(shown->WaitForPublishes(3));  // the first black frame and ticks

    EventLog<std::string> keys("KeyDown");
    // The injected press is expected to reach the bus under the name Spacebar and also mark that
    // name down in the key store.
    shown->Inject(platform::KeyEvent{0x2C, platform::Direction::Press});
    ASSERT_TRUE(keys.WaitFor(1));
    EXPECT_EQ(keys.Values().front(), std::optional<std::string>("Spacebar"));
    EXPECT_TRUE(IsDown("Spacebar"));
    // The key store is shared by the whole process, so the key is released here and stays up for
    // later tests.
    setUp("Spacebar");

    shown->Close();
    mainThread.join();

    const std::string text = log.Text();
    std::size_t at = 0;
    // Each line is searched for from where the previous one was found, so a step that is missing
    // or logged too early fails the check.
    for (const char* line : {"Init Lifecycle", "Creating window buffer", "Creating window controller",
                             "Getting event bus", "Starting draw loop", "Starting input loop",
                             "Starting event handler"}) {
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " missing or out of order";
        at = found;
    }

    // A second call on the same lifecycle must only log and return: the driver still counts one
    // window.
    lifecycle(screen);
    EXPECT_TRUE(log.Contains("Started lifecycle twice, aborting second call"));
    EXPECT_EQ(screen.WindowsMade(), 1);
}

TEST_F(LifecycleTest, ABufferThatCannotBeMadeEndsTheLifecycleWithoutAWindow) {
    testsupport::LogCapture log;
    Lifecycle lifecycle(draw, quit);
    screen.FailNext(platform::HeadlessDriver::Make::Buffer, Error("out of pixels"));
    // Main runs on the test thread here, so it has to return without a window ever being made to
    // close.
    screen.Main([&](platform::Driver& s) { lifecycle(s); });
    EXPECT_TRUE(log.Contains("out of pixels"));
    EXPECT_EQ(screen.WindowsMade(), 0);
}

}  // namespace
}  // namespace zarn
