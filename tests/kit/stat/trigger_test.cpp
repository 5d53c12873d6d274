/*
 * Checks that the counting and timing triggers each raise an event named after the statistic,
 * carrying a Stat or a TimedStat payload. An EventLog gathers the payloads of one event name, and
 * each step waits until the log holds one more before checking it. The bound handlers are called
 * by hand, the way the bus would call them, and must report KeepBinding.
 */
#include "stat/trigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "stat/payload.h"
#include "zarn/engine_fixture.h"
#include "zarn/event/bus_fixture.h"

namespace stat_ {
namespace {

using zarn::testing::EventLog;

class StatTriggerTest : public zarn::event::testing::BusTest {};

TEST_F(StatTriggerTest, CountedStatisticsRaiseTheirOwnEventWithAStat) {
    EventLog<Stat> shots("ShotFired");
    Inc("ShotFired");
    ASSERT_TRUE(shots.WaitFor(1));
    Trigger("ShotFired", -4);
    ASSERT_TRUE(shots.WaitFor(2));
    // Bind returns a handler rather than triggering at once. Calling it with an empty payload
    // triggers ShotFired with the increment 7 given here.
    auto handler = Bind("ShotFired", 7);
    EXPECT_EQ(handler(zarn::event::CID{}, {}), zarn::event::KeepBinding);
    ASSERT_TRUE(shots.WaitFor(3));

    std::vector<std::int64_t> incs;
    for (const auto& value : shots.Values()) {
        ASSERT_TRUE(value);
        EXPECT_EQ(value->Name, "ShotFired");
        incs.push_back(value->Inc);
    }
    // Arrival order is not part of what is checked, so the increments are sorted before comparing.
    // Inc gives 1, Trigger gives -4 and the bound handler gives 7, which sort to -4, 1, 7.
    std::sort(incs.begin(), incs.end());
    EXPECT_EQ(incs, (std::vector<std::int64_t>{-4, 1, 7}));
}

TEST_F(StatTriggerTest, TimedStatisticsRaiseTheirOwnEventWithATimedStat) {
    EventLog<TimedStat> running("Running");
    TriggerOn("Running");
    ASSERT_TRUE(running.WaitFor(1));
    // Values().back() is the payload that arrived last, so each switch is checked right after it
    // is raised.
    EXPECT_EQ(running.Values().back(), (TimedStat{"Running", true}));
    TriggerOff("Running");
    ASSERT_TRUE(running.WaitFor(2));
    EXPECT_EQ(running.Values().back(), (TimedStat{"Running", false}));

    // The player binds these to key events; they stay bound.
    EXPECT_EQ(TimedOn("Running")(zarn::event::CID{}, {}), zarn::event::KeepBinding);
    ASSERT_TRUE(running.WaitFor(3));
    EXPECT_EQ(running.Values().back(), (TimedStat{"Running", true}));
    EXPECT_EQ(TimedOff("Running")(zarn::event::CID{}, {}), zarn::event::KeepBinding);
    ASSERT_TRUE(running.WaitFor(4));
    EXPECT_EQ(running.Values().back(), (TimedStat{"Running", false}));
}

}  // namespace
}  // namespace stat_
