#include "zarn/timing/clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "support/log_capture.h"
#include "zarn/render/clock.h"
#include "zarn/timing/timer.h"
#include "zarn/timing/timing.h"

namespace zarn::timing {
namespace {

using namespace std::chrono_literals;

// Every test runs on a manual clock, in a scene of its own.
class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        EndSceneEpoch();
        InstallManualClock();
    }
    void TearDown() override { RemoveManualClock(); }
};

// A timer form once started: whether its call has run as of now (never
// blocks), and how it came out (a sleeper's task is waited for).
struct Started {
    std::function<bool()> ranNow;
    std::function<bool()> outcome;
};

struct Form {
    const char* name;
    bool sceneBound;  // a scene end cancels it
    std::function<Started(Clock::duration)> start;
};

// For the forms whose call runs on a pool task: it sets the flag.
Started Flagged(const std::shared_ptr<std::atomic<bool>>& ran) {
    auto read = [ran] { return ran->load(); };
    return {read, read};
}

// Runs a sleep on a task of its own and returns once the timer holds its
// wake, so moving the clock from here on is what wakes it.
Started OnItsOwnTask(std::function<bool()> sleep) {
    const std::uint64_t made = DelayedCallsMade();
    auto result = std::make_shared<std::promise<bool>>();
    std::shared_future<bool> returned = result->get_future().share();
    go([sleep = std::move(sleep), result] { result->set_value(sleep()); });
    WaitDelayedCallsMade(made + 1);
    return {[returned] { return returned.wait_for(0s) == std::future_status::ready; },
            [returned] { return returned.get(); }};
}

std::vector<Form> Forms() {
    auto flag = [] { return std::make_shared<std::atomic<bool>>(false); };
    return {
        {"After", false,
         [](Clock::duration d) {
             auto ch = After(d);
             auto closed = [ch] { return ch->Closed(); };
             return Started{closed, closed};
         }},
        {"GoAfter", true,
         [flag](Clock::duration d) {
             auto ran = flag();
             GoAfter(d, [ran] { *ran = true; });
             return Flagged(ran);
         }},
        {"Schedule in the scene", true,
         [flag](Clock::duration d) {
             auto ran = flag();
             Schedule(d, [ran] { *ran = true; }, SceneEpoch());
             return Flagged(ran);
         }},
        {"Schedule for any scene", false,
         [flag](Clock::duration d) {
             auto ran = flag();
             Schedule(d, [ran] { *ran = true; }, std::nullopt);
             return Flagged(ran);
         }},
        {"DoAfter", true,
         [](Clock::duration d) {
             return OnItsOwnTask([d, epoch = SceneEpoch()] {
                 bool ran = false;
                 DoAfter(d, [&ran] { ran = true; }, epoch);
                 return ran;
             });
         }},
        {"SleepInEpoch", true,
         [](Clock::duration d) { return OnItsOwnTask([d, epoch = SceneEpoch()] { return SleepInEpoch(epoch, d); }); }},
    };
}

TEST_F(ManualClockTest, EveryTimerFormFiresWhenTheClockReachesItsTimeAndNotBefore) {
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        const Started started = form.start(250ms);
        AdvanceManualClock(250ms - 1ns);
        EXPECT_FALSE(started.ranNow()) << "a nanosecond early";
        AdvanceManualClock(1ns);
        EXPECT_TRUE(started.outcome());
    }
}

TEST_F(ManualClockTest, ASceneEndCancelsTheFormsBoundToTheScene) {
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        const Started started = form.start(250ms);
        EndSceneEpoch();
        AdvanceManualClock(1s);
        EXPECT_EQ(started.outcome(), !form.sceneBound);
    }
}

TEST_F(ManualClockTest, TimeStandsStillUntilAdvancedAndEveryReaderSeesIt) {
    const TimePoint start = Now();
    EXPECT_EQ(Now(), start);
    EXPECT_TRUE(ManualClockInstalled());
    AdvanceManualClock(16ms);
    EXPECT_EQ(Now(), start + 16ms);
    EXPECT_EQ(render::Now(), start + 16ms);
}

// A due call runs with the clock already at the advance's end; what it
// schedules that is due by then runs in the same advance, chains included,
// and what it schedules for later waits.
TEST_F(ManualClockTest, CallsMadeByDueCallsRunInTheSameAdvanceWhenDueByThen) {
    struct Seen {
        std::atomic<bool> inner{false};
        std::atomic<bool> innermost{false};
        std::atomic<bool> later{false};
    };
    auto seen = std::make_shared<Seen>();
    GoAfter(10ms, [seen] {
        GoAfter(0ns, [seen] {
            seen->inner = true;
            GoAfter(0ns, [seen] { seen->innermost = true; });
        });
        GoAfter(1ns, [seen] { seen->later = true; });
    });
    AdvanceManualClock(15ms);
    EXPECT_TRUE(seen->inner);
    EXPECT_TRUE(seen->innermost);
    EXPECT_FALSE(seen->later);
    AdvanceManualClock(1ns);
    EXPECT_TRUE(seen->later);
}

// Handing a call to the pool is not enough: the advance waits until it
// returns, here for one that itself waits on another call due at once.
TEST_F(ManualClockTest, AnAdvanceWaitsForTheDueCallsToReturn) {
    struct Calls {
        std::promise<void> second;
        std::atomic<bool> firstReturned{false};
    };
    auto calls = std::make_shared<Calls>();
    GoAfter(1s, [calls] {
        calls->second.get_future().wait();
        calls->firstReturned = true;
    });
    GoAfter(1s, [calls] { calls->second.set_value(); });
    AdvanceManualClock(1s);
    EXPECT_TRUE(calls->firstReturned);
}

// Without a deadline to wake it, the timer's thread must still notice that
// the steady clock is back.
TEST_F(ManualClockTest, RemovingTheClockLetsPendingCallsRunByTheSteadyClock) {
    auto ran = std::make_shared<std::promise<void>>();
    Schedule(1ms, [ran] { ran->set_value(); }, std::nullopt);
    RemoveManualClock();
    ran->get_future().wait();
    EXPECT_FALSE(ManualClockInstalled());
}

TEST_F(ManualClockTest, ABadAdvanceIsLoggedAndChangesNothing) {
    struct Case {
        const char* name;
        bool installed;
        Clock::duration by;
        const char* logged;
    };
    const Case cases[] = {
        {"no manual clock", false, 1s, "without a manual clock"},
        {"backwards", true, -1ns, "negative or past the clock's range"},
        {"past the range", true, Clock::duration::max(), "negative or past the clock's range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.installed) RemoveManualClock();
        auto ran = std::make_shared<std::atomic<bool>>(false);
        GoAfter(1h, [ran] { *ran = true; });
        const TimePoint before = Now();
        testsupport::LogCapture log(dlog::LogLevel::Error);
        AdvanceManualClock(c.by);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        if (c.installed) {
            EXPECT_EQ(Now(), before);
        }
        EXPECT_FALSE(ran->load());
        if (!c.installed) InstallManualClock();
        EndSceneEpoch();
    }
}

TEST_F(ManualClockTest, InstallingTwiceKeepsTheTime) {
    AdvanceManualClock(5s);
    const TimePoint advanced = Now();
    testsupport::LogCapture log(dlog::LogLevel::Warn);
    InstallManualClock();
    EXPECT_TRUE(log.Contains("installed already"));
    EXPECT_EQ(Now(), advanced);
}

}  // namespace
}  // namespace zarn::timing
