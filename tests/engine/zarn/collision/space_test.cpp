/*
 * Tests Space and its rectangle on their own, and the global tree's hit queries. Bounds are
 * three-dimensional rtree rectangles whose depth always runs from 0 to 1. The rectangle and space
 * tests need no fixture. The tree tests use CollisionTest so that each one starts on an empty
 * tree.
 */
#include "zarn/collision/space.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "collision_fixture.h"
#include "zarn/collision/rect.h"
#include "zarn/collision/tree.h"

namespace zarn::collision {
namespace {

using testing::CollisionTest;

struct Box {
    double x, y, w, h;
};

// Builds a labelled space from a Box. Without a label it gets LabelUnassigned.
Space Make(Box b, Label l = LabelUnassigned) { return NewLabeledSpace(b.x, b.y, b.w, b.h, l); }

TEST(CollisionRect, RefusesBoxesWithoutAreaAndSpansOneInDepth) {
    struct Case {
        double w, h;
        bool ok;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is refused just as zero and negative sizes are. A 5 by 5 box at (1, 2) becomes (1, 2, 0)
    // to (6, 7, 1).
    for (const Case& c : {Case{5, 5, true}, Case{0, 5, false}, Case{5, 0, false}, Case{-1, 5, false},
                          Case{5, -0.5, false}, Case{nan, 5, false}}) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        auto r = CheckedRect(1, 2, c.w, c.h);
        ASSERT_EQ(r.has_value(), c.ok);
        if (c.ok) {
            EXPECT_EQ(*r, (rtree::Rect{{1, 2, 0}, {6, 7, 1}}));
        } else {
            EXPECT_EQ(r.error().Message(), "rtree: improper distance");
        }
    }
}

TEST(CollisionRectDeathTest, SpaceWithoutWidthEndsTheProcessWithADatedLine) {
    // The threadsafe style runs the death test in a freshly started child process. The regex
    // expects a date and time prefix on the line, then the message, with exit code 1.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(NewUnassignedSpace(0, 0, 0, 16), ::testing::ExitedWithCode(1),
                R"(^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} rtree: improper distance)");
}

TEST(CollisionSpace, ConstructorsSetLabelOwnerAndType) {
    const event::CID owner = event::CID::Current(4);
    struct Case {
        Space s;
        Label label;
        event::CID cid;
        int type;
    };
    // The type is 0 for spaces without an owner and 1 for those with one. The size 3 by 4 at (1,
    // 2) gives a maximum corner of (4, 6).
    for (const Case& c : {Case{NewLabeledSpace(1, 2, 3, 4, 7), 7, {}, 0},
                          Case{NewUnassignedSpace(1, 2, 3, 4), LabelUnassigned, {}, 0},
                          Case{NewFullSpace(1, 2, 3, 4, 7, owner), 7, owner, 1},
                          Case{NewSpace(1, 2, 3, 4, owner), LabelUnassigned, owner, 1}}) {
        EXPECT_EQ(c.s.GetLabel(), c.label);
        EXPECT_EQ(c.s.GetCID(), c.cid);
        EXPECT_EQ(c.s.GetType(), c.type);
        EXPECT_EQ(c.s.Bounds(), (rtree::Rect{{1, 2, 0}, {4, 6, 1}}));
        EXPECT_EQ(c.s.String(), "1.00,2.00,3.00,4.00");
    }
}

TEST(CollisionSpace, OverlapIsSignedPerAxisAndPushesOut) {
    struct Case {
        Box s, o;
        double xOver, yOver;
    };
    // The sign follows which box lies first. For 0 to 10 against 5 to 15 the overlap is +5, and it
    // is -5 the other way round. In the third case the y ranges 0 to 4 and 3 to 7 overlap by 1,
    // while the identical x ranges overlap by 10. Boxes that only touch, or are apart, give 0 on
    // both axes.
    for (const Case& c : {
             Case{{0, 0, 10, 10}, {5, 5, 10, 20}, 5, 5},
             Case{{5, 5, 10, 20}, {0, 0, 10, 10}, -5, -5},
             Case{{0, 0, 10, 4}, {0, 3, 10, 4}, 10, 1},
             Case{{0, 0, 10, 10}, {10, 20, 5, 5}, 0, 0},  // touching on x, apart on y
         }) {
        const auto [x, y] = Make(c.s).Overlap(Make(c.o));
        EXPECT_EQ(x, c.xOver);
        EXPECT_EQ(y, c.yOver);
    }
    // The push is the overlap negated, (-5, -5), which moves the first box out of the second.
    const physics::Vector push = Make({0, 0, 10, 10}).OverlapVector(Make({5, 5, 10, 20}));
    EXPECT_EQ(push.X(), -5);
    EXPECT_EQ(push.Y(), -5);
}

TEST(CollisionSpace, ContainsCountsSharedBorders) {
    const Space outer = Make({0, 0, 10, 10});
    // Shared borders count as inside. A box from 9.95 that is 0.1 wide ends at 10.05, which is
    // past 10.
    EXPECT_TRUE(outer.Contains(Make({0, 0, 10, 10})));
    EXPECT_TRUE(outer.Contains(Make({9.9, 9.9, 0.1, 0.1})));
    EXPECT_FALSE(outer.Contains(Make({9.95, 5, 0.1, 0.1})));
    EXPECT_FALSE(Make({9.95, 5, 0.1, 0.1}).Contains(outer));
}

// How a particle's space follows it: by its corner, keeping its size.
TEST(CollisionSpace, MoveToShiftsTheBoxAndKeepsItsSize) {
    const Space s = NewLabeledSpace(1, 2, 3, 4, 0);
    s.Data()->MoveTo(10.5, -6);
    // MoveTo sets the corner and keeps the 3 by 4 size, so the box ends at (13.5, -2).
    EXPECT_EQ(s.Bounds(), (rtree::Rect{{10.5, -6, 0}, {13.5, -2, 1}}));
    s.Data()->MoveTo(0, 0);
    EXPECT_EQ(s.Bounds(), (rtree::Rect{{0, 0, 0}, {3, 4, 1}}));
}

TEST(CollisionSpace, StringRoundsThroughSinglePrecision) {
    // 0.125 + 2^-30 is 0.125 as a float, so it cannot round up to 0.13.
    EXPECT_EQ(NewUnassignedSpace(0.125 + std::ldexp(1.0, -30), 1, 2.5, 1).String(), "0.12,1.00,2.50,1.00");
}

using CollisionTree = CollisionTest;

TEST_F(CollisionTree, SpacesThatOnlyTouchDoNotHit) {
    const Space a = Make({0, 0, 16, 16});
    const Space touching = Make({16, 0, 16, 16});
    const Space overlapping = Make({15.5, 0, 16, 16});
    Add(a, touching);
    // The box starting at x 16 only touches a, so a finds itself alone. The box from 15.5 overlaps
    // by 0.5.
    EXPECT_EQ(Hits(a), std::vector<Space>{a});
    Add(overlapping);
    const auto hits = Hits(a);
    EXPECT_EQ(hits.size(), 2u);
    EXPECT_NE(std::find(hits.begin(), hits.end(), overlapping), hits.end());
}

TEST_F(CollisionTree, HitLabelSkipsItselfAndTakesTheFirstListedLabelInTreeOrder) {
    const Space probe = Make({0, 0, 10, 10}, 2);
    const Space zero = Make({1, 1, 2, 2}, 0);
    const Space two = Make({2, 2, 2, 2}, 2);
    Add(probe, zero, two);
    // zero is returned although label 2 is listed first, so the tree's order decides and not the
    // list's. probe has label 2 but is skipped. With no labels listed nothing is found.
    EXPECT_EQ(HitLabel(probe, 2, 0), zero);
    EXPECT_EQ(HitLabel(probe, 2), two);
    EXPECT_FALSE(HitLabel(probe, 5));
    EXPECT_FALSE(HitLabel(probe));
}

TEST_F(CollisionTree, UpdateSpaceInsertsMovesAndRemoveTakesOut) {
    const Space s = Make({0, 0, 4, 4});
    const Space at = Make({20, 20, 4, 4});
    // s is not in the tree yet, so UpdateSpace inserts it with its new bounds, (19, 19) to (21,
    // 22). These overlap at's box from 20 to 24.
    UpdateSpace(19, 19, 2, 3, s);  // not in the tree yet
    EXPECT_EQ(Tree().Size(), 1);
    EXPECT_EQ(s.Bounds(), (rtree::Rect{{19, 19, 0}, {21, 22, 1}}));
    EXPECT_EQ(Hits(at), std::vector<Space>{s});
    UpdateSpace(0, 0, 4, 4, s);
    EXPECT_TRUE(Hits(at).empty());
    EXPECT_EQ(Tree().Size(), 1);
    Remove(s);
    Remove(s);  // absent: nothing happens
    EXPECT_EQ(Tree().Size(), 0);
}

TEST_F(CollisionTree, AddTwiceStoresTwiceAndUpdateLabelLeavesItStored) {
    const Space s = Make({0, 0, 4, 4}, 1);
    // The empty Space() adds nothing, so the three arguments leave only two entries.
    Add(s, s, Space());
    EXPECT_EQ(Tree().Size(), 2);
    Remove(s, s);
    s.UpdateLabel(3);
    EXPECT_EQ(Tree().Size(), 1);
    EXPECT_EQ(HitLabel(Make({1, 1, 1, 1}), 3), s);
}

}  // namespace
}  // namespace zarn::collision
