#include "zarn/viewport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine_fixture.h"
#include "support/log_capture.h"
#include "zarn/epoch.h"
#include "zarn/keys.h"

namespace zarn {
namespace {

using testing::EngineTest;
using testing::EventLog;

using Viewport = EngineTest;

TEST_F(Viewport, UpdateScreenMovesTheViewAndTellsTheBus) {
    EventLog<std::vector<double>> updates("ViewportUpdate");
    updateScreen(100, 50);
    EXPECT_EQ(ViewPos.load().X, 100);
    EXPECT_EQ(ViewPos.load().Y, 50);
    ASSERT_TRUE(updates.WaitFor(1));
    EXPECT_EQ(updates.Values().front(), (std::vector<double>{100, 50}));
}

// No draw task runs here at all: SetScreen must still return, and the
// mailbox keeps only the latest request.
TEST_F(Viewport, SetScreenNeverWaitsAndTheLatestRequestWins) {
    SetScreen(1, 2);
    SetScreen(3, 4);
    SetScreen(-5, 6);
    EXPECT_EQ(ViewPos.load().X, 0);  // nothing moves until the draw task applies it
    const auto taken = takeViewportRequest();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->X, -5);
    EXPECT_EQ(taken->Y, 6);
    EXPECT_FALSE(takeViewportRequest().has_value());
}

TEST_F(Viewport, ARequestOfAnEndedSceneIsDropped) {
    SetScreen(30, 40);
    EndSceneEpoch();
    EXPECT_FALSE(takeViewportRequest().has_value());
    SetScreen(7, 8);  // made in the new scene: kept
    const auto taken = takeViewportRequest();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->X, 7);
}

TEST_F(Viewport, TheArrowMoverFollowsTheHeldArrowsUntilTheViewportIsLocked) {
    viewportLocked = false;
    auto mover = moveViewportBinding(5);
    ViewPos = IntPoint{10, 10};
    setDown("RightArrow");
    setDown("DownArrow");
    EXPECT_EQ(mover(event::CID{}, 0), event::KeepBinding);
    EXPECT_EQ(mover(event::CID{}, 1), event::KeepBinding);
    EXPECT_EQ(ViewPos.load().X, 20);
    EXPECT_EQ(ViewPos.load().Y, 20);

    setDown("LeftArrow");  // left and right cancel
    setUp("DownArrow");
    setDown("UpArrow");
    mover(event::CID{}, 2);
    EXPECT_EQ(ViewPos.load().X, 20);
    EXPECT_EQ(ViewPos.load().Y, 15);

    viewportLocked = true;
    EXPECT_EQ(mover(event::CID{}, 3), event::UnbindHandler);
    EXPECT_EQ(ViewPos.load().X, 20);
    EXPECT_EQ(ViewPos.load().Y, 15);
    for (const char* key : {"RightArrow", "LeftArrow", "UpArrow"}) setUp(key);
}

// A speed typed at the console is any 64-bit number; the mover cuts it to
// its bound and stops at the ends of the int range instead of wrapping.
TEST_F(Viewport, TheArrowMoverBoundsItsSpeedAndItsPosition) {
    struct Case {
        std::int64_t speed;
        IntPoint from;
        const char* key;
        IntPoint to;
    };
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    const int bound = static_cast<int>(kMaxViewportSpeed);
    const Case cases[] = {
        {std::int64_t{1} << 40, {0, 0}, "RightArrow", {bound, 0}},
        {-(std::int64_t{1} << 40), {0, 0}, "RightArrow", {-bound, 0}},
        {99999999999, {0, 0}, "DownArrow", {0, bound}},
        {10, {kMin + 5, 0}, "LeftArrow", {kMin, 0}},
        {10, {0, kMax - 5}, "DownArrow", {0, kMax}},
        {kMaxViewportSpeed, {0, kMin + 1}, "UpArrow", {0, kMin}},
    };
    viewportLocked = false;
    for (const Case& c : cases) {
        testsupport::LogCapture log;
        auto mover = moveViewportBinding(c.speed);
        EXPECT_EQ(log.Contains("cut to"), c.speed > kMaxViewportSpeed || c.speed < -kMaxViewportSpeed) << c.speed;
        ViewPos = c.from;
        setDown(c.key);
        mover(event::CID{}, 0);
        setUp(c.key);
        EXPECT_EQ(ViewPos.load().X, c.to.X) << c.speed << " " << c.key;
        EXPECT_EQ(ViewPos.load().Y, c.to.Y) << c.speed << " " << c.key;
    }
    viewportLocked = true;
}

}  // namespace
}  // namespace zarn
