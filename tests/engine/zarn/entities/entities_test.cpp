/*
 * Checks the entity makers and the records they return: whether a maker registers its record under
 * a fresh identifier, how position changes move the collision space in the shared tree, how
 * friction shrinks a Moving's delta, and the text forms. Each test runs on the collision fixture,
 * so the tree starts empty, and the fake renderable shows what an entity did to its drawing.
 */
#include "zarn/entities/entities.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fake_renderable.h"
#include "zarn/collision/collision_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/event/event.h"

namespace zarn::entities {
namespace {

using collision::testing::CollisionTest;
using testing::FakeRenderable;
using EntityKinds = CollisionTest;

// Probes a 0.1 by 0.1 area half a unit inside the given corner, so a space is found only if it
// covers that point.
bool InTreeAt(const collision::Space& s, double x, double y) {
    const auto hits = collision::Hits(collision::NewUnassignedSpace(x + 0.5, y + 0.5, 0.1, 0.1));
    return std::find(hits.begin(), hits.end(), s) != hits.end();
}

// The maker registers the record it returns, so the identifier finds the
// caller's own Solid, W and H included.
TEST_F(EntityKinds, NewSolidWithoutAnIdentifierRegistersTheRecordItReturns) {
    auto r = std::make_shared<FakeRenderable>();
    // An empty identifier asks the maker to create and register one; creating the Solid does not
    // yet put its space in the tree.
    std::shared_ptr<Solid> s = NewSolid(10, 20, 16, 8, r, event::CID());
    ASSERT_FALSE(s->CID.IsGlobal());
    EXPECT_EQ(s->Space.GetCID(), s->CID);
    EXPECT_EQ(s->Space.GetLabel(), collision::LabelUnassigned);
    EXPECT_EQ(collision::Tree().Size(), 0);
    EXPECT_EQ(r->GetX(), 10);
    EXPECT_EQ(s->CID.E<Solid>(), s);

    std::shared_ptr<Moving> m = NewMoving(0, 0, 4, 4, nullptr, event::CID(), 0.5);
    EXPECT_EQ(m->CID.E<Moving>(), m) << "the table holds the Moving, not a Solid inside it";
}

TEST_F(EntityKinds, NewSolidWithAnIdentifierRegistersNothing) {
    const event::CID seven = event::CID::Current(7);
    // Given an identifier, the maker only uses it: the identifier resolves to no entity.
    auto s = NewSolid(0, 0, 4, 4, nullptr, seven);
    EXPECT_EQ(s->CID, seven);
    EXPECT_FALSE(seven.E());
    EXPECT_FALSE(event::CID::Current(1).E());
}

TEST_F(EntityKinds, SolidMovesItsSpaceInTheTreeWithItsOffsetPosition) {
    auto s = NewSolid(0, 0, 10, 6, nullptr, event::CID());
    s->SetPos(30, 40);
    EXPECT_TRUE(InTreeAt(s->Space, 30, 40));
    // Bounds run from the position to position plus width and height, with depth 0 to 1.
    EXPECT_EQ(s->Space.Bounds(), (rtree::Rect{{30, 40, 0}, {40, 46, 1}}));
    s->ShiftX(5);
    s->ShiftY(-10);
    EXPECT_EQ(s->Space.Bounds(), (rtree::Rect{{35, 30, 0}, {45, 36, 1}}));
    EXPECT_EQ(collision::Tree().Size(), 1);

    const collision::Space other = collision::NewLabeledSpace(0, 0, 2, 2, 5);
    // Replacing the space swaps it in the tree, so the count stays one.
    s->SetSpace(other);
    EXPECT_EQ(collision::Tree().Size(), 1);
    EXPECT_TRUE(InTreeAt(other, 0, 0));
}

TEST_F(EntityKinds, DestroyUndrawsLeavesTheTreeAndForgetsTheEntity) {
    auto r = std::make_shared<FakeRenderable>();
    auto s = NewSolid(0, 0, 10, 10, r, event::CID());
    s->SetPos(5, 5);
    ASSERT_TRUE(s->CID.E());
    s->Destroy();
    EXPECT_TRUE(r->undrawn);
    EXPECT_EQ(collision::Tree().Size(), 0);
    EXPECT_FALSE(s->CID.E());
}

TEST_F(EntityKinds, ApplyFrictionScalesAndStopsSlowMotion) {
    struct Case {
        double friction, outside, dx, dy, wantX, wantY;
    };
    // Zero or negative outside leaves the delta as it is; friction 0.5 with outside 1 halves it
    // and with outside 3 stops it, and a tiny delta after scaling is zeroed.
    for (const Case& c : {Case{0.5, 1, 4, -2, 2, -1}, Case{0.5, 0, 4, -2, 4, -2}, Case{0.5, 3, 4, -2, 0, 0},
                          Case{0.5, -2, 4, -2, 4, -2}, Case{0.1, 1, 0.009, 0.005, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "friction " << c.friction << " outside " << c.outside);
        auto m = NewMoving(0, 0, 4, 4, nullptr, event::CID(), c.friction);
        m->GetDelta().SetPos(c.dx, c.dy);
        m->ApplyFriction(c.outside);
        EXPECT_DOUBLE_EQ(m->Delta.X(), c.wantX);
        EXPECT_DOUBLE_EQ(m->Delta.Y(), c.wantY);
    }
}

TEST_F(EntityKinds, MotionFieldsHaveCellsOfTheirOwn) {
    auto m = NewMoving(3, 4, 4, 4, nullptr, event::CID(), 0.2);
    // Setting the delta changes neither speed nor position, so each field is a vector of its own.
    m->Delta.SetPos(1, 1);
    EXPECT_EQ(m->Speed.X(), 0);
    EXPECT_EQ(m->X(), 3);
    auto in = NewInteractive(3, 4, 4, 4, nullptr, event::CID::Current(2), 0.2);
    EXPECT_EQ(in->Friction, 0.2);
    EXPECT_EQ(in->GetDelta().Magnitude(), 0);
}

TEST_F(EntityKinds, ReactiveRegistersNothingAndMovesItsReactiveSpace) {
    auto r = std::make_shared<FakeRenderable>();
    auto re = NewReactive(1, 2, 8, 8, r, event::CID::Current(3));
    // NewReactive takes the given identifier without registering it, and the reactive space
    // carries it.
    EXPECT_FALSE(event::CID::Current(3).E());
    EXPECT_EQ(re->RSpace.GetCID(), event::CID::Current(3));
    re->SetPos(50, 60);
    EXPECT_EQ(r->GetX(), 50);
    EXPECT_TRUE(InTreeAt(re->RSpace, 50, 60));
    re->Destroy();
    EXPECT_TRUE(r->undrawn);
    EXPECT_EQ(collision::Tree().Size(), 0);
}

TEST_F(EntityKinds, TextForms) {
    const Point p(physics::NewVector(1.234, 5));
    // Coordinates print with two decimals; (3, 0) is 5 from (0, 4), the 3-4-5 triangle.
    EXPECT_EQ(p.String(), "X(): 1.23, Y(): 5.00");
    EXPECT_DOUBLE_EQ(Point(physics::NewVector(3, 0)).DistanceTo(0, 4), 5);

    auto s = NewSolid(1, 2, 3, 4, nullptr, event::CID::Current(7));
    // A null renderable prints as <nil> and the fake one as fake; Solid and Reactive differ in
    // spacing, which these strings pin down.
    EXPECT_EQ(s->String(),
              "Solid:\n{Doodad: \nP{ X(): 1.00, Y(): 2.00 }\nR:{ <nil> }\nID:{ 7 }},\n"
              "W: 3.00, H: 4.00,\nS:{1.00,2.00,3.00,4.00}");
    auto re = NewReactive(1, 2, 3, 4, std::make_shared<FakeRenderable>(), event::CID::Current(7));
    EXPECT_EQ(re->String(),
              "Reactive:\n{Doodad: \nP{ X(): 1.00, Y(): 2.00 }\nR:{ fake }\nID:{ 7 } }, \n"
              "W: 3.00, H: 4.00,\nS:{ 1.00,2.00,3.00,4.00}");
}

}  // namespace
}  // namespace zarn::entities
