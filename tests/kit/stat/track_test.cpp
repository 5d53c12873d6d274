#include "stat/track.h"

#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "stat/payload.h"
#include "stat/trigger.h"
#include "support/eventually.h"
#include "support/log_capture.h"
#include "support/virtual_clock.h"
#include "zarn/epoch.h"
#include "zarn/event/bus_fixture.h"

namespace stat_ {
namespace {

using namespace std::chrono_literals;
using zarn::testsupport::Eventually;
using zarn::testsupport::LogCapture;
using zarn::testsupport::VirtualClock;

// The store lives for the process, so every test counts under names of its
// own.
class StatTrackTest : public zarn::event::testing::BusTest {
protected:
    static void Track(const std::string& name) {
        zarn::event::GlobalBind(TrackStats, name);
        zarn::event::AwaitApplied();
    }
    static void TrackTimed(const std::string& name) {
        zarn::event::GlobalBind(TrackTimeStats(zarn::SceneEpoch()), name);
        zarn::event::AwaitApplied();
    }
    // One timed switch, dispatched and run to its end.
    static void Switch(const std::string& name, bool on) {
        zarn::event::ThisBus()->TriggerBack(name, TimedStat{name, on}).wait();
    }
    // A switch handled on this task by the running scene's tracker.
    static int Switched(const std::string& name, bool on) {
        return TrackTimeStats(zarn::SceneEpoch())(zarn::event::CID{}, TimedStat{name, on});
    }
    static int Off(const std::string& name) { return Switched(name, false); }
    static int On(const std::string& name) { return Switched(name, true); }
};

TEST_F(StatTrackTest, ThreeKillsCountThree) {
    LogCapture log(zarn::dlog::LogLevel::Info);
    Track("EnemyKilled");
    for (int i = 0; i < 3; ++i) Inc("EnemyKilled");
    ASSERT_TRUE(Eventually([] { return Statistic("EnemyKilled") == 3; })) << Statistic("EnemyKilled");
    EXPECT_TRUE(Eventually([&] { return log.Contains("[Statisitcs map updated:  EnemyKilled : 3] "); }))
        << log.Text();
    EXPECT_EQ(Statistics().at("EnemyKilled"), 3);
    EXPECT_FALSE(StatTimes().contains("EnemyKilled")) << "a counted statistic is not a timed one";
}

// The clock is stepped, not slept through: three seconds of running is more
// nanoseconds than a 32-bit total holds.
TEST_F(StatTrackTest, ThreeSecondsOfRunningAddThreeBillionNanoseconds) {
    VirtualClock clock;
    LogCapture log(zarn::dlog::LogLevel::Info);
    TrackTimed("Running");
    TriggerOn("Running");
    ASSERT_TRUE(Eventually([] { return StatTimes().contains("Running"); }));
    EXPECT_EQ(StatTimes().at("Running"), clock.Now());
    clock.Advance(3s);
    TriggerOff("Running");
    ASSERT_TRUE(Eventually([] { return Statistic("Running") != 0; }));

    EXPECT_EQ(Statistic("Running"), 3'000'000'000);
    EXPECT_GT(Statistic("Running"), std::int64_t{std::numeric_limits<std::int32_t>::max()});
    // The total is in before its log line is out.
    EXPECT_TRUE(Eventually([&] { return log.Contains("[Stats map updated:  Running : 3000000000] "); }))
        << log.Text();
}

// Measured from no start at all, an off would add the whole age of the
// clock: it adds nothing and says so.
TEST_F(StatTrackTest, OffWithoutAnyOnAddsNothingAndWarns) {
    VirtualClock clock;
    LogCapture log(zarn::dlog::LogLevel::Warn);
    EXPECT_EQ(Off("NeverOn"), zarn::event::KeepBinding);
    EXPECT_FALSE(Statistics().contains("NeverOn"));
    EXPECT_FALSE(StatTimes().contains("NeverOn"));
    EXPECT_TRUE(log.Contains("Timed statistic switched off without being on: NeverOn")) << log.Text();
}

// An off uses its start up, so one on-period is never counted twice; the
// statistic still counts as timed, and a new on starts a new period.
TEST_F(StatTrackTest, ASecondOffWithoutANewOnAddsNothing) {
    VirtualClock clock;
    LogCapture log(zarn::dlog::LogLevel::Warn);
    On("Wet");
    clock.Advance(1s);
    Off("Wet");
    EXPECT_EQ(Statistic("Wet"), 1'000'000'000);
    EXPECT_FALSE(log.Contains("Wet"));

    clock.Advance(5s);
    Off("Wet");
    EXPECT_EQ(Statistic("Wet"), 1'000'000'000);
    EXPECT_TRUE(log.Contains("Timed statistic switched off without being on: Wet")) << log.Text();
    EXPECT_TRUE(StatTimes().contains("Wet"));

    On("Wet");
    clock.Advance(2s);
    On("Wet");  // a second on restarts the period
    clock.Advance(500ms);
    Off("Wet");
    EXPECT_EQ(Statistic("Wet"), 1'500'000'000);
}

// The end of a level closes its timed statistics: one still on counts up to
// that instant; one switched off before keeps its total and its start; one
// never switched on stays untimed. Closing again, or an off after it, adds
// nothing; a new on starts a new period that the next close ends.
TEST_F(StatTrackTest, ClosingCountsOnlyThePeriodsStillRunning) {
    VirtualClock clock;
    LogCapture log(zarn::dlog::LogLevel::Info);
    On("CloseOn");
    On("CloseOff");
    clock.Advance(20s);
    Off("CloseOff");
    const auto offStart = StatTimes().at("CloseOff");
    clock.Advance(40s);

    CloseTimed({"CloseOn", "CloseOff", "CloseNever"});
    EXPECT_EQ(Statistic("CloseOn"), 60'000'000'000);
    EXPECT_EQ(Statistic("CloseOff"), 20'000'000'000) << "counted once, not again up to the close";
    EXPECT_EQ(StatTimes().at("CloseOff"), offStart);
    EXPECT_TRUE(StatTimes().contains("CloseOn")) << "still shown as a duration";
    EXPECT_FALSE(StatTimes().contains("CloseNever"));
    EXPECT_FALSE(Statistics().contains("CloseNever"));
    EXPECT_TRUE(log.Contains("[Stats map updated:  CloseOn : 60000000000] ")) << log.Text();

    clock.Advance(5s);
    CloseTimed({"CloseOn", "CloseOff"});
    Off("CloseOn");
    EXPECT_EQ(Statistic("CloseOn"), 60'000'000'000);
    EXPECT_EQ(Statistic("CloseOff"), 20'000'000'000);

    On("CloseOn");
    clock.Advance(1500ms);
    CloseTimed({"CloseOn"});
    EXPECT_EQ(Statistic("CloseOn"), 61'500'000'000);
}

// A close and an off of the same period racing on two tasks: whichever
// comes first ends it, and it counts once.
TEST_F(StatTrackTest, ACloseRacingAnOffCountsThePeriodOnce) {
    constexpr int kRounds = 200;
    VirtualClock clock;
    LogCapture quiet(zarn::dlog::LogLevel::Error);
    for (int round = 0; round < kRounds; ++round) {
        On("CloseRace");
        clock.Advance(1s);
        std::barrier start(2);
        std::thread off([&] {
            start.arrive_and_wait();
            Off("CloseRace");
        });
        start.arrive_and_wait();
        CloseTimed({"CloseRace", "CloseRaceOther"});
        off.join();
    }
    EXPECT_EQ(Statistic("CloseRace"), kRounds * 1'000'000'000ll);
}

// A scene's tracker reached after that scene ended, as by a dispatch its bus
// ran late: the end closed what was on, an on then starts nothing that a
// later close would count, and an off neither counts again nor warns.
TEST_F(StatTrackTest, ASwitchReachingATrackerAfterItsSceneEndedChangesNothing) {
    VirtualClock clock;
    LogCapture log(zarn::dlog::LogLevel::Warn);
    const zarn::event::Bindable tracker = TrackTimeStats(zarn::SceneEpoch());
    tracker({}, TimedStat{"LateOff", true});
    clock.Advance(3s);
    zarn::EndSceneEpoch();
    CloseTimed({"LateOn", "LateOff"});
    ASSERT_EQ(Statistic("LateOff"), 3'000'000'000);

    tracker({}, TimedStat{"LateOn", true});
    tracker({}, TimedStat{"LateOff", false});
    clock.Advance(10s);
    CloseTimed({"LateOn", "LateOff"});
    EXPECT_FALSE(Statistics().contains("LateOn"));
    EXPECT_FALSE(StatTimes().contains("LateOn"));
    EXPECT_EQ(Statistic("LateOff"), 3'000'000'000);
    EXPECT_FALSE(log.Contains("LateOff")) << log.Text();

    On("LateOn");
    clock.Advance(2s);
    CloseTimed({"LateOn"});
    EXPECT_EQ(Statistic("LateOn"), 2'000'000'000) << "the next scene's tracker times it";
}

// An on racing its scene's end on another task: it either comes first and
// the end closes it there, or comes after and starts nothing; either way no
// period runs on past the end.
TEST_F(StatTrackTest, AnOnRacingItsScenesEndNeverRunsPastIt) {
    constexpr int kRounds = 200;
    VirtualClock clock;
    for (int round = 0; round < kRounds; ++round) {
        const zarn::event::Bindable tracker = TrackTimeStats(zarn::SceneEpoch());
        std::barrier start(2);
        std::thread on([&] {
            start.arrive_and_wait();
            tracker({}, TimedStat{"EndRace", true});
        });
        start.arrive_and_wait();
        zarn::EndSceneEpoch();
        CloseTimed({"EndRace"});
        on.join();
        clock.Advance(1s);
        CloseTimed({"EndRace"});
    }
    EXPECT_EQ(Statistic("EndRace"), 0);
}

// A payload of another type is the triggering code's fault: logged, not
// counted, not fatal.
TEST_F(StatTrackTest, AWrongPayloadIsLoggedAndIgnored) {
    LogCapture log(zarn::dlog::LogLevel::Error);
    EXPECT_EQ(TrackStats(zarn::event::CID{}, TimedStat{"Mixed", true}), zarn::event::KeepBinding);
    EXPECT_EQ(TrackTimeStats(zarn::SceneEpoch())(zarn::event::CID{}, Stat{"Mixed", 1}), zarn::event::KeepBinding);
    EXPECT_EQ(TrackStats(zarn::event::CID{}, {}), zarn::event::KeepBinding);
    EXPECT_FALSE(Statistics().contains("Mixed"));
    EXPECT_FALSE(StatTimes().contains("Mixed"));
    EXPECT_TRUE(log.Contains("wrong payload type")) << log.Text();
}

TEST_F(StatTrackTest, ATotalStopsAtTheEndOfTheRangeInsteadOfWrapping) {
    const auto max = std::numeric_limits<std::int64_t>::max();
    TrackStats(zarn::event::CID{}, Stat{"Huge", max - 1});
    TrackStats(zarn::event::CID{}, Stat{"Huge", 5});
    EXPECT_EQ(Statistic("Huge"), max);
    TrackStats(zarn::event::CID{}, Stat{"Tiny", std::numeric_limits<std::int64_t>::min()});
    TrackStats(zarn::event::CID{}, Stat{"Tiny", -1});
    EXPECT_EQ(Statistic("Tiny"), std::numeric_limits<std::int64_t>::min());
}

// Eight tasks count and time at once, as bus handlers do in a level: no
// increment is lost, and every task's timed statistic gets exactly the time
// the clock moved while it was on.
TEST_F(StatTrackTest, EightTriggeringTasksAddUpExactly) {
    constexpr int kTasks = 8;
    constexpr int kRounds = 3;
    constexpr int kIncsPerRound = 50;
    VirtualClock clock;
    Track("ConcurrentCount");
    for (int t = 0; t < kTasks; ++t) TrackTimed("ConcurrentTime" + std::to_string(t));

    // Round by round: every task switches its timer on, the clock moves 1 s,
    // every task switches it off; counting goes on throughout.
    std::barrier sync(kTasks + 1);
    std::vector<std::thread> tasks;
    for (int t = 0; t < kTasks; ++t) {
        tasks.emplace_back([&sync, t] {
            const std::string timed = "ConcurrentTime" + std::to_string(t);
            for (int round = 0; round < kRounds; ++round) {
                Switch(timed, true);
                for (int i = 0; i < kIncsPerRound; ++i) Trigger("ConcurrentCount", t + 1);
                sync.arrive_and_wait();  // all on
                sync.arrive_and_wait();  // clock moved
                Switch(timed, false);
                sync.arrive_and_wait();  // all off
            }
        });
    }
    for (int round = 0; round < kRounds; ++round) {
        sync.arrive_and_wait();
        clock.Advance(1s);
        sync.arrive_and_wait();
        sync.arrive_and_wait();
    }
    for (auto& task : tasks) task.join();

    // 1 + 2 + ... + 8 per round of increments.
    const std::int64_t expected = std::int64_t{kRounds} * kIncsPerRound * (kTasks * (kTasks + 1) / 2);
    EXPECT_TRUE(Eventually([&] { return Statistic("ConcurrentCount") == expected; }, 60s))
        << Statistic("ConcurrentCount") << " of " << expected;
    for (int t = 0; t < kTasks; ++t) {
        EXPECT_EQ(Statistic("ConcurrentTime" + std::to_string(t)), kRounds * 1'000'000'000ll) << "task " << t;
    }
}

}  // namespace
}  // namespace stat_
