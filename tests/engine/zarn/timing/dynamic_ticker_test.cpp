/*
 * Exercises DynamicTicker: it sends nothing until SetTick gives a period, follows period changes
 * while running, closes its channel on Stop even with a tick pending, only warns on repeated or
 * null use, and stands concurrent SetTick, Stop and receivers. NextTick waits on the channel up to
 * a deadline, and WarnCapture collects console lines while it lives.
 */
#include "zarn/timing/dynamic_ticker.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "zarn/dlog/dlog.h"

namespace zarn::timing {
namespace {

using namespace std::chrono_literals;
using Clock = DynamicTicker::Clock;

// RecvUntil leaves tick empty when no tick arrives by the deadline, which is how the tests tell
// silence from a tick.
std::optional<Clock::time_point> NextTick(DynamicTicker& ticker, Clock::duration wait) {
    std::optional<Clock::time_point> tick;
    ticker.C().RecvUntil(Clock::now() + wait, tick);
    return tick;
}

class WarnCapture {
public:
    // The old writer is kept so the destructor can put it back; each line is copied into a string
    // because the view lasts only for the call.
    WarnCapture() {
        previous_ = dlog::SetConsoleWriter([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~WarnCapture() { dlog::SetConsoleWriter(previous_); }
    std::vector<std::string> lines;

private:
    dlog::ConsoleWriter previous_;
};

TEST(DynamicTicker, NoTickUntilAPeriodIsSet) {
    auto ticker = NewDynamicTicker();
    EXPECT_EQ(NextTick(*ticker, 30ms), std::nullopt);
    ticker->Stop();
}

TEST(DynamicTicker, PeriodChangesTakeEffectWhileRunning) {
    auto ticker = NewDynamicTicker();
    ticker->SetTick(2ms);
    // Starting from the zero time point, each tick must be later than the one before.
    Clock::time_point last{};
    for (int i = 0; i < 5; ++i) {
        auto tick = NextTick(*ticker, 10s);
        ASSERT_TRUE(tick.has_value());
        EXPECT_GT(*tick, last);
        last = *tick;
    }
    ticker->SetTick(std::chrono::hours(1));
    // At most the one tick already being offered may still arrive.
    NextTick(*ticker, 0ms);
    EXPECT_EQ(NextTick(*ticker, 40ms), std::nullopt);
    ticker->SetTick(1ms);
    EXPECT_TRUE(NextTick(*ticker, 10s).has_value());
    ticker->Stop();
}

TEST(DynamicTicker, StopClosesTheTicksEvenWhileOneIsOffered) {
    auto ticker = NewDynamicTicker();
    ticker->SetTick(1ms);
    std::this_thread::sleep_for(10ms);  // a tick is now waiting for a taker
    ticker->Stop();
    auto start = Clock::now();
    EXPECT_EQ(ticker->C().Recv(), std::nullopt);
    EXPECT_LT(Clock::now() - start, 5s);
}

TEST(DynamicTicker, UseAfterStopOnlyWarns) {
    WarnCapture capture;
    // Warnings print only at Warn level; the four calls below each add one line, and the level
    // goes back to Error before the checks.
    dlog::SetDebugLevel(static_cast<int>(dlog::LogLevel::Warn));
    auto ticker = NewDynamicTicker();
    ticker->Stop();
    ticker->Stop();
    ticker->SetTick(1ms);
    std::shared_ptr<DynamicTicker> none;
    Stop(none);
    SetTick(none, 1ms);
    dlog::SetDebugLevel(static_cast<int>(dlog::LogLevel::Error));
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_NE(capture.lines[0].find("Dynamic Ticker stopped twice"), std::string::npos);
    EXPECT_NE(capture.lines[1].find("already stopped"), std::string::npos);
    EXPECT_NE(capture.lines[2].find("Stop on no Dynamic Ticker"), std::string::npos);
    EXPECT_NE(capture.lines[3].find("SetTick on no Dynamic Ticker"), std::string::npos);
}

// SetTick, Stop and receivers on several tasks at once (ThreadSanitizer).
TEST(DynamicTicker, ConcurrentUseIsSafe) {
    WarnCapture quiet;
    auto ticker = NewDynamicTicker();
    ticker->SetTick(1ms);
    std::vector<std::thread> tasks;
    for (int i = 0; i < 3; ++i) {
        tasks.emplace_back([&] {
            // Each receiver loops until Recv returns empty once Stop closes the channel; otherwise
            // the joins would hang.
            while (ticker->C().Recv()) {
            }
        });
    }
    for (int i = 0; i < 20; ++i) ticker->SetTick(std::chrono::microseconds(500 + 100 * i));
    std::thread stopper([&] { ticker->Stop(); });
    // Two Stops race here; whichever comes second warns, and the quiet capture takes that line.
    ticker->Stop();
    stopper.join();
    for (auto& t : tasks) t.join();
}

}  // namespace
}  // namespace zarn::timing
