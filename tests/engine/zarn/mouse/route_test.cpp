/*
 * Tests how releases are routed through the mouse index. Each Button makes an owner, adds a screen
 * box for it to the index, and binds MouseReleaseOn on that owner to record every event it hears.
 * Propagate of a release at a point should reach the owners of the boxes under the pointer,
 * passing the event on unchanged. Right and bottom edges count as outside, stacked boxes all hear
 * the release, and boxes with no owner are skipped. UpdateSpace, Hits, Remove and Clear are
 * checked directly on the index.
 */
#include "zarn/mouse/index.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zarn/collision/collision_fixture.h"
#include "zarn/collision/space.h"
#include "zarn/event/event.h"
#include "zarn/mouse/event.h"

namespace zarn::mouse {
namespace {

using collision::Space;
using collision::testing::CollisionTest;
using collision::testing::Seen;
using event::testing::NewThing;

// A HUD box: an owner whose mouse space is in the index, recording the
// releases it hears.
struct Button {
    std::shared_ptr<event::testing::Thing> owner = NewThing();
    Space space;
    Seen<Event> releases;

    // The handler captures this, so a Button must stay where it was built for as long as releases
    // can reach it.
    Button(double x, double y, double w, double h) : space(collision::NewSpace(x, y, w, h, owner->id)) {
        mouse::Add(space);
        owner->id.Bind(
            [this](event::CID, const std::any& payload) {
                if (auto* e = event::Payload<Event>(payload)) releases.Add(*e);
                return 0;
            },
            "MouseReleaseOn");
    }
};

// Builds a left-button release at buffer position (x, y), the event that Propagate routes.
Event Release(float x, float y) { return Event{x, y, "LeftMouse", "MouseRelease"}; }

using MouseRouting = CollisionTest;

TEST_F(MouseRouting, AReleaseReachesTheOwnerOfTheBoxUnderThePointerWithTheEvent) {
    Button box(100, 100, 32, 32);
    // Waits for the binding to take effect before the release is sent; otherwise the owner could
    // miss it.
    event::AwaitApplied();
    Propagate("MouseReleaseOn", Release(110, 110));
    ASSERT_TRUE(box.releases.WaitFor(1));
    const Event got = box.releases.Values().front();
    EXPECT_EQ(got.X, 110);
    EXPECT_EQ(got.Y, 110);
    EXPECT_EQ(got.Button, "LeftMouse");
    EXPECT_EQ(got.Event, "MouseRelease");
}

TEST_F(MouseRouting, ThePointerOnTheRightOrBottomEdgeIsOutsideTheBox) {
    struct Case {
        const char* name;
        float x, y;
        bool delivered;
    };
    // The box spans 100 to 132 on both axes. A pointer at 132 on either axis misses it, 100 on the
    // left hits it, and 99.995 still hits it.
    const Case cases[] = {
        {"on the right edge", 132, 110, false},
        {"a hundredth inside the right edge", 131.99f, 110, true},
        {"on the bottom edge", 110, 132, false},
        {"on the left edge", 100, 110, true},
        {"just left of the left edge", 99.995f, 110, true},  // the pointer box still reaches in
        {"outside", 140, 110, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the index and the bus, so boxes and bindings from earlier cases cannot
        // receive this release.
        mouse::Init();
        event::ResetBus();
        Button box(100, 100, 32, 32);
        // A box under every tested position, heard after the one under test
        // is delivered to (if at all).
        Button under(0, 0, 300, 300);
        event::AwaitApplied();
        Propagate("MouseReleaseOn", Release(c.x, c.y));
        // Once under has heard the release, delivery to box has already happened if it was going
        // to, so the zero count below is not a race.
        ASSERT_TRUE(under.releases.WaitFor(1));
        if (c.delivered) {
            ASSERT_TRUE(box.releases.WaitFor(1));
        }
        EXPECT_EQ(box.releases.Values().size(), c.delivered ? 1u : 0u);
    }
}

TEST_F(MouseRouting, StackedBoxesBothHearAndOwnerlessBoxesAreSkipped) {
    Button lower(0, 0, 50, 50);
    Button upper(10, 10, 20, 20);
    // This space is in the index over the same area but has no owner, so routing has nobody to
    // deliver it to.
    mouse::Add(collision::NewUnassignedSpace(0, 0, 50, 50));
    Seen<int> global;
    // A global binding must hear nothing: routing only reaches the owners of boxes under the
    // pointer.
    event::GlobalBind(
        [&global](event::CID, const std::any&) {
            global.Add(1);
            return 0;
        },
        "MouseReleaseOn");
    event::AwaitApplied();
    Propagate("MouseReleaseOn", Release(15, 15));
    EXPECT_TRUE(lower.releases.WaitFor(1));
    EXPECT_TRUE(upper.releases.WaitFor(1));
    EXPECT_TRUE(global.Values().empty());
}

TEST_F(MouseRouting, ClearEmptiesTheIndex) {
    Button box(0, 0, 10, 10);
    // UpdateSpace moves the box to (20, 20), so a point at (25, 25) now hits it and one at (5, 5)
    // no longer does.
    mouse::UpdateSpace(20, 20, 10, 10, box.space);
    EXPECT_EQ(mouse::Hits(collision::NewUnassignedSpace(25, 25, 1, 1)), std::vector<Space>{box.space});
    EXPECT_TRUE(mouse::Hits(collision::NewUnassignedSpace(5, 5, 1, 1)).empty());
    EXPECT_TRUE(collision::Hits(box.space).empty());  // not in the collision tree
    mouse::Remove(box.space);
    // Removing the only box leaves the index empty. Adding it back and calling Clear must likewise
    // leave nothing to hit.
    EXPECT_EQ(mouse::Index().Size(), 0);
    mouse::Add(box.space);
    mouse::Clear();
    EXPECT_TRUE(mouse::Hits(box.space).empty());
}

}  // namespace
}  // namespace zarn::mouse
