/*
 * Tests the UI box: an entity with a renderable drawn on the HUD and a mouse space kept in the
 * mouse index. Releases are delivered through mouse::Propagate and heard through bindings on the
 * box's CID. Moves and SetMouseSpace must keep exactly one space in the index, never in the
 * collision tree. Destroy must undraw, drop the entity and its bindings, and leave the index. A
 * two-task test checks that concurrent moves and swaps leave only the box's current space.
 */
#include "ui/box.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/ui_fixture.h"
#include "zarn/collision/collision_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/event/event.h"
#include "zarn/mouse/index.h"
#include "zarn/render/boxes.h"
#include "zarn/render/layered.h"

namespace ui {
namespace {

using testing::UiTest;
using zarn::collision::Space;
using zarn::collision::testing::Seen;
using zarn::event::CID;
using zarn::mouse::Event;

using Boxes = UiTest;

// An 8 by 8 solid sprite, used where a box needs something to draw.
std::shared_ptr<zarn::render::Sprite> Face() { return zarn::render::NewColorBox(8, 8, {0, 90, 0, 255}); }

// Every space of the index under a pointer at (x, y).
std::vector<Space> UnderPointer(double x, double y) {
    // Hits for a 0.01 by 0.01 space at the point gives what a pointer there would find.
    return zarn::mouse::Hits(zarn::collision::NewUnassignedSpace(x, y, 0.01, 0.01));
}

// The box spans x 10 to 50 and y 10 to 30. The cases show that the left edge counts as inside
// while the right and bottom edges do not, so 50 and 30 miss but 49.98 hits.
TEST_F(Boxes, AReleaseReachesTheBoxOnlyInsideItsRightAndBottomEdges) {
    struct Case {
        const char* name;
        float x, y;
        bool delivered;
    };
    const Case cases[] = {
        {"well inside", 30, 20, true},
        {"just inside the right edge", 49.98f, 20, true},
        {"on the right edge, 10 + 40", 50, 20, false},
        {"on the left edge", 10, 20, true},
        {"on the bottom edge, 10 + 20", 30, 30, false},
        {"outside", 80, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bus and mouse index are reset each round, so no box from an earlier case can hear this
        // release or sit under the pointer.
        zarn::event::ResetBus();
        zarn::mouse::Init();
        auto box = NewBox({}, 10, 10, 40, 20, Face(), 0);
        // Heard after the box under test, so its silence is final by then.
        auto floor = NewBox({}, 0, 0, 300, 300, nullptr, 0);
        Seen<Event> boxHeard;
        Seen<Event> floorHeard;
        box->CID.Bind(
            [&boxHeard](CID, const std::any& p) {
                if (auto* e = zarn::event::Payload<Event>(p)) boxHeard.Add(*e);
                return 0;
            },
            "MouseReleaseOn");
        floor->CID.Bind(
            [&floorHeard](CID, const std::any& p) {
                if (auto* e = zarn::event::Payload<Event>(p)) floorHeard.Add(*e);
                return 0;
            },
            "MouseReleaseOn");
        zarn::event::AwaitApplied();
        // One release at the case's point. The floor's 300 by 300 box is under every case's point,
        // so it always hears it.
        zarn::mouse::Propagate("MouseReleaseOn", Event{c.x, c.y, "LeftMouse", "MouseRelease"});
        ASSERT_TRUE(floorHeard.WaitFor(1));
        if (c.delivered) {
            ASSERT_TRUE(boxHeard.WaitFor(1));
        }
        // For cases that should miss, this count is only final because the floor has already heard
        // the release.
        EXPECT_EQ(boxHeard.Values().size(), c.delivered ? 1u : 0u);
    }
}

TEST_F(Boxes, TheMouseSpaceLivesInTheMouseIndexNeverInTheCollisionTree) {
    auto face = Face();
    auto box = NewBox({}, 10, 10, 40, 20, face, 4);
    const Space first = box->Space;
    // A new box is found under the pointer at its own centre (30, 20), and its space registers no
    // hits in the collision tree.
    EXPECT_EQ(UnderPointer(30, 20), std::vector<Space>{first});
    EXPECT_EQ(zarn::collision::Hits(first).size(), 0u);

    struct Step {
        const char* name;
        std::function<void()> act;
        double x, y;  // where the pointer finds the box now
    };
    // Expected pointer spots, traced: SetPos(200, 100) puts the box at 200..240 by 100..120, so
    // (210, 105) is inside. ShiftX(-50) puts x at 150, so (160, 105) is inside. ShiftY(30) puts y
    // at 130, so (160, 135) is inside.
    const Step steps[] = {
        {"SetPos", [&] { box->SetPos(200, 100); }, 210, 105},
        {"ShiftX", [&] { box->ShiftX(-50); }, 160, 105},
        {"ShiftY", [&] { box->ShiftY(30); }, 160, 135},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(UnderPointer(s.x, s.y), std::vector<Space>{first});
        // The old spot must now be empty: moving replaces the indexed space rather than adding a
        // second one.
        EXPECT_EQ(UnderPointer(30, 20), std::vector<Space>{});
        EXPECT_EQ(zarn::collision::Hits(first).size(), 0u);
        EXPECT_EQ(face->GetX(), box->X());
        EXPECT_EQ(face->GetY(), box->Y());
        EXPECT_EQ(zarn::mouse::Index().Size(), 1);
    }
    // The same Space value moved along with the box and ended at (150, 130), still 40 by 20.
    EXPECT_EQ(first.Bounds(), zarn::collision::NewUnassignedSpace(150, 130, 40, 20).Bounds());

    // SetMouseSpace swaps the whole space. Afterwards the wide 0..100 square answers, the box's
    // last spot (160, 135) no longer does, and the index still holds one space.
    const Space wider = zarn::collision::NewSpace(0, 0, 100, 100, box->CID);
    box->SetMouseSpace(wider);
    EXPECT_EQ(box->Space, wider);
    EXPECT_EQ(UnderPointer(50, 50), std::vector<Space>{wider});
    EXPECT_EQ(UnderPointer(160, 135), std::vector<Space>{});
    EXPECT_EQ(zarn::mouse::Index().Size(), 1);
    EXPECT_EQ(zarn::collision::Hits(wider).size(), 0u);
}

TEST_F(Boxes, TheRenderableIsMovedToTheBoxAndDrawnOnTheHudAtTheLayer) {
    auto face = Face();
    face->SetPos(500, 500);
    auto box = NewBox({}, 10, 12, 40, 20, face, 4);
    EXPECT_EQ(face->GetX(), 10);
    EXPECT_EQ(face->GetY(), 12);
    EXPECT_EQ(face->GetLayer(), 4);
    // The face is moved from (500, 500) to the box's corner and drawn once, on entry 3, which is
    // the HUD heap.
    EXPECT_EQ(EntriesOf(face), std::vector<int>{3});
}

TEST_F(Boxes, DestroyUndrawsForgetsUnbindsAndLeavesTheMouseIndex) {
    auto face = Face();
    auto box = NewBox({}, 10, 10, 40, 20, face, 4);
    const CID id = box->CID;
    Seen<int> heard;
    id.Bind(
        [&heard](CID, const std::any&) {
            heard.Add(1);
            return 0;
        },
        "Ping");
    zarn::event::AwaitApplied();
    // Destroy is checked through four effects: the face goes to UndrawLayer, the CID has no
    // entity, the mouse index is empty, and a Ping bound beforehand is no longer heard.
    box->Destroy();
    zarn::event::AwaitApplied();
    EXPECT_EQ(face->GetLayer(), zarn::render::UndrawLayer);
    EXPECT_EQ(id.E(), nullptr);
    EXPECT_EQ(zarn::mouse::Index().Size(), 0);
    zarn::event::testing::Dispatch("Ping");
    EXPECT_TRUE(heard.Values().empty());
}

// One task moves the box while another swaps its mouse space: the index
// ends with the box's current space alone, never a replaced one.
TEST_F(Boxes, MovesAndSpaceSwapsOnTwoTasksLeaveOnlyTheCurrentSpace) {
    auto box = NewBox({}, 0, 0, 10, 10, nullptr, 0);
    std::thread mover([&] {
        for (int i = 0; i < 2000; ++i) box->SetPos(i % 100, 0);
    });
    std::thread swapper([&] {
        // Every swap installs the same space at (0, 50), while the mover keeps the box on y 0, so
        // a stale space would be findable somewhere in the wide query below.
        for (int i = 0; i < 2000; ++i) box->SetMouseSpace(zarn::collision::NewSpace(0, 50, 10, 10, box->CID));
    });
    mover.join();
    swapper.join();
    // A query 3000 wide from -1000 covers every position used, so it must return exactly the box's
    // current space.
    EXPECT_EQ(zarn::mouse::Index().Size(), 1);
    EXPECT_EQ(zarn::mouse::Hits(zarn::collision::NewUnassignedSpace(-1000, -1000, 3000, 3000)),
              std::vector<Space>{box->Space});
}

}  // namespace
}  // namespace ui
