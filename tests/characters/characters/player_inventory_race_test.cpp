// Clicks, the key and drops reach the inventory screen on tasks of their
// own; run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "characters/player.h"
#include "characters/player_inventory_fixture.h"
#include "zarn/collision/space.h"
#include "zarn/event/bus.h"
#include "zarn/mouse/index.h"

namespace characters {
namespace {

using testing::PlayerInventoryTest;

// The clickable boxes on the screen.
std::size_t BoxesOnScreen() {
    return zarn::mouse::Hits(zarn::collision::NewSpace(0, 0, 640, 480, {})).size();
}

// Swaps raised together each redraw the screen whole: once they are done
// the screen shows one page, not pieces of several.
TEST_F(PlayerInventoryTest, RedrawsAtOnceLeaveOnePage) {
    const auto p = Kitted("levelSelect");
    ASSERT_NE(p, nullptr);
    Raise("KeyUpI");
    const std::size_t pieces = Shown().size();
    const std::size_t boxes = BoxesOnScreen();
    ASSERT_GT(pieces, 0u);
    ASSERT_GT(boxes, 0u);

    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 8; ++i) {
            zarn::event::Trigger("PlayerSwapFirearm");
            zarn::event::Trigger("PlayerSwapDevice");
            zarn::event::Trigger("PlayerSwapGrenade", i % 4);
        }
        zarn::event::AwaitIdle();
        zarn::event::AwaitApplied();
        EXPECT_EQ(Shown().size(), pieces) << "round " << round;
        EXPECT_EQ(BoxesOnScreen(), boxes) << "round " << round;
    }
    // An even number of swaps of each kind.
    EXPECT_EQ(p->GetFirearm(0).Name, "Pistol");
    EXPECT_EQ(p->GetDevice(0).Name, "NV Goggles");
}

// A redraw that comes as the screen closes leaves it closed: nothing of
// the screen stays on the HUD heap or in the mouse index.
TEST_F(PlayerInventoryTest, ARedrawThatMeetsTheCloseLeavesTheScreenClosed) {
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        NextCase();
        const auto p = Kitted("levelSelect");
        ASSERT_NE(p, nullptr);
        Raise("KeyUpI");
        for (int i = 0; i < 6; ++i) zarn::event::Trigger("PlayerSwapFirearm");
        zarn::event::Trigger("KeyUpI");
        for (int i = 0; i < 6; ++i) zarn::event::Trigger("PlayerDropPickup", i % 5);
        zarn::event::AwaitIdle();
        zarn::event::AwaitApplied();
        EXPECT_EQ(p->Mode(), "Normal");
        EXPECT_FALSE(p->Inventory().IsOpen());
        EXPECT_TRUE(Shown().empty());
        EXPECT_EQ(BoxesOnScreen(), 0u);
    }
}

}  // namespace
}  // namespace characters
