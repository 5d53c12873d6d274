/*
 * Tests how the viewport is moved. updateScreen sets ViewPos at once and publishes a
 * ViewportUpdate event with the new position. SetScreen only posts to a one-slot mailbox that
 * takeViewportRequest empties: a later request replaces an earlier one, and a request made before
 * EndSceneEpoch is dropped. The arrow-key mover binding shifts the view by its speed on each call
 * while the viewport is unlocked and asks to be unbound once it is locked.
 */
#include "zarn/viewport.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"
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
    // The event reaches the log asynchronously, so the test waits for it before reading.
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
    // Taking the request empties the mailbox.
    EXPECT_FALSE(takeViewportRequest().has_value());
}

TEST_F(Viewport, ARequestOfAnEndedSceneIsDropped) {
    SetScreen(30, 40);
    EndSceneEpoch();
    // The request from before the epoch ended is gone when taken.
    EXPECT_FALSE(takeViewportRequest().has_value());
    SetScreen(7, 8);  // made in the new scene: kept
    const auto taken = takeViewportRequest();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->X, 7);
}

TEST_F(Viewport, TheArrowMoverFollowsTheHeldArrowsUntilTheViewportIsLocked) {
    viewportLocked = false;
    // Each call of the mover moves 5 pixels along every held arrow's axis.
    auto mover = moveViewportBinding(5);
    ViewPos = IntPoint{10, 10};
    setDown("RightArrow");
    setDown("DownArrow");
    EXPECT_EQ(mover(event::CID{}, 0), event::KeepBinding);
    EXPECT_EQ(mover(event::CID{}, 1), event::KeepBinding);
    // Two calls with Right and Down held: 10 + 5 + 5 = 20 on each axis.
    EXPECT_EQ(ViewPos.load().X, 20);
    EXPECT_EQ(ViewPos.load().Y, 20);

    setDown("LeftArrow");  // left and right cancel
    setUp("DownArrow");
    setDown("UpArrow");
    mover(event::CID{}, 2);
    EXPECT_EQ(ViewPos.load().X, 20);
    // Left and Right cancel, so X stays 20; Up alone takes Y from 20 to 15.
    EXPECT_EQ(ViewPos.load().Y, 15);

    viewportLocked = true;
    // Once locked, the mover moves nothing and asks to be unbound.
    EXPECT_EQ(mover(event::CID{}, 3), event::UnbindHandler);
    EXPECT_EQ(ViewPos.load().X, 20);
    EXPECT_EQ(ViewPos.load().Y, 15);
    // DownArrow was released above; the rest are released here so the next test starts with no
    // arrow held.
    for (const char* key : {"RightArrow", "LeftArrow", "UpArrow"}) setUp(key);
}

}  // namespace
}  // namespace zarn
