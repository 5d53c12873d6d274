/*
 * Tests the mouse collision phase. A HUD entity that is also a CollisionPhase registers itself,
 * gets a screen box, and binds handlers for the start and stop events. The test then moves the
 * last mouse event one frame at a time and dispatches EnterFrame. Entering the box should be heard
 * as one start and leaving it as one stop, and WasTouching should follow the pointer. A plain
 * solid, whose entity lacks the phase, is refused with an error.
 */
#include "zarn/mouse/phase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "zarn/collision/collision_fixture.h"
#include "zarn/entities/solid.h"
#include "zarn/event/event.h"
#include "zarn/mouse/event.h"

namespace zarn::mouse {
namespace {

using collision::testing::CollisionTest;
using collision::testing::Seen;
using event::testing::Dispatch;

// A HUD box with enter/leave tracking.
class Slot : public event::Entity, public CollisionPhase {
public:
    // Keeps the CID from Register so the test can bind handlers on it and build the box with it as
    // owner.
    event::CID Init() override { return id = Register(); }
    event::CID id;
};

using MouseTracking = CollisionTest;

TEST_F(MouseTracking, EnterAndLeaveAreHeardOnceEachAtTheNextFrame) {
    auto slot = std::make_shared<Slot>();
    slot->Init();
    const collision::Space box = collision::NewSpace(100, 100, 32, 32, slot->id);
    Seen<std::string> seen;
    for (const char* name : {"MouseCollisionStart", "MouseCollisionStop"}) {
        slot->id.Bind(
            [&seen, name = std::string(name)](event::CID, const std::any& payload) {
                // The handler records the event name with the pointer's x cut to an int, so a
                // pointer at 131.95 is written as 131.
                if (auto* e = event::Payload<Event>(payload)) seen.Add(name + " " + std::to_string(int(e->X)));
                return 0;
            },
            name);
    }
    // The pointer starts outside the box before tracking is enabled, so the first frame has
    // nothing to report.
    SetLastMouseEvent(Event{10, 10, "", "MouseDrag"});
    ASSERT_TRUE(PhaseCollision(box));
    // Waits for the bindings above to take effect, so no start or stop event from the frames below
    // is missed.
    event::AwaitApplied();

    struct Frame {
        float x, y;
        bool inside;
        std::vector<std::string> expected;  // every event so far
    };
    // The box spans 100 to 132 on each axis. Near its right edge a move of a tenth of a unit flips
    // the state, from outside at 131.95 to inside at 131.85.
    const Frame frames[] = {
        {10, 10, false, {}},
        {110, 110, true, {"MouseCollisionStart 110"}},
        {120, 120, true, {"MouseCollisionStart 110"}},
        {131.95f, 120, false, {"MouseCollisionStart 110", "MouseCollisionStop 131"}},  // box pokes out
        {131.85f, 120, true, {"MouseCollisionStart 110", "MouseCollisionStop 131", "MouseCollisionStart 131"}},
        {300, 5, false,
         {"MouseCollisionStart 110", "MouseCollisionStop 131", "MouseCollisionStart 131", "MouseCollisionStop 300"}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(::testing::Message() << "pointer at " << f.x << ", " << f.y);
        SetLastMouseEvent(Event{f.x, f.y, "", "MouseDrag"});
        Dispatch("EnterFrame");
        EXPECT_EQ(slot->WasTouching(), f.inside);
        // seen holds every event so far, so waiting for this frame's total checks that the frame
        // added exactly its own event, if any.
        ASSERT_TRUE(seen.WaitFor(f.expected.size()));
    }
    // Two more frames with the pointer unmoved must add nothing, so the final list still equals
    // the last frame's.
    Dispatch("EnterFrame");
    Dispatch("EnterFrame");
    EXPECT_EQ(seen.Values(), frames[std::size(frames) - 1].expected);
}

TEST_F(MouseTracking, APlainSolidCannotBeTracked) {
    auto solid = entities::NewSolid(0, 0, 10, 10, nullptr, event::CID());
    // The solid's entity is not a CollisionPhase, so PhaseCollision returns an error instead of a
    // value.
    const auto st = PhaseCollision(solid->Space);
    ASSERT_FALSE(st);
    EXPECT_EQ(st.error().Message(), "This space's entity does not implement collisionPhase");
}

}  // namespace
}  // namespace zarn::mouse
