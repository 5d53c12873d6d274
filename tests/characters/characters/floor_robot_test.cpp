#include "characters/floor_robot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/characters_fixture.h"
#include "characters/player_fixture.h"
#include "class/labels.h"
#include "class/world_hold.h"
#include "zarn/collision/tree.h"
#include "zarn/event/bus.h"

namespace characters {
namespace {

using zarn::physics::NewVector;

// A robot over the game's bundle, alone on the bus.
class FloorRobotTest : public testing::PlayerTest {
protected:
    std::shared_ptr<Roomba> Robot(double x, double y) {
        auto made = NewRoomba(random);
        if (!made) {
            ADD_FAILURE() << made.error().Message();
            return nullptr;
        }
        (*made)->ShiftPos(x, y);
        zarn::event::AwaitApplied();
        return *made;
    }

    static void Wall(double x, double y, double w, double h) {
        zarn::collision::Add(zarn::collision::NewLabeledSpace(x, y, w, h, class_::LabelSolid));
    }

    // A room of walls 16 thick around the inside (x0, y0)-(x1, y1).
    static void Room(double x0, double y0, double x1, double y1) {
        Wall(x0 - 16, y0 - 16, x1 - x0 + 32, 16);
        Wall(x0 - 16, y1, x1 - x0 + 32, 16);
        Wall(x0 - 16, y0, 16, y1 - y0);
        Wall(x1, y0, 16, y1 - y0);
    }

    static bool InAWall(const Roomba& r) {
        const auto box = zarn::collision::NewLabeledSpace(r.X(), r.Y() + 16, 16, 16, class_::LabelFloor);
        return static_cast<bool>(zarn::collision::HitLabel(box, class_::LabelSolid));
    }
};

TEST(ChangeDirection, TurnsOneQuarterInTheGivenSense) {
    struct Case {
        bool clockwise;
        double dx, dy;
        double wx, wy;
    };
    const Case cases[] = {
        {true, 2, 0, 0, 2},  {true, 0, 2, -2, 0},  {true, -2, 0, 0, -2}, {true, 0, -2, 2, 0},
        {false, 2, 0, 0, -2}, {false, 0, 2, 2, 0}, {true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto d = changeDirection(c.clockwise, NewVector(c.dx, c.dy), NewVector(2, 2));
        EXPECT_DOUBLE_EQ(d.X(), c.wx) << c.dx << "," << c.dy << " " << c.clockwise;
        EXPECT_DOUBLE_EQ(d.Y(), c.wy) << c.dx << "," << c.dy << " " << c.clockwise;
    }
    // The speed in force at the turn sets the new step's length.
    EXPECT_DOUBLE_EQ(changeDirection(true, NewVector(2, 0), NewVector(3, 3)).Y(), 3);
}

// Running right into a wall it backs off, turns down and follows the wall
// on its right-hand side.
TEST_F(FloorRobotTest, AWallAheadTurnsItAlongTheWall) {
    Wall(100, 0, 16, 200);
    const auto r = Robot(50, 50);
    ASSERT_NE(r, nullptr);
    for (int i = 0; i < 40 && !r->turningMode.load(); ++i) r->Step();
    ASSERT_TRUE(r->turningMode.load());
    EXPECT_DOUBLE_EQ(r->Delta.X(), 0);
    EXPECT_DOUBLE_EQ(r->Delta.Y(), 2);
    EXPECT_DOUBLE_EQ(r->CornerDelta.X(), 2);
    EXPECT_DOUBLE_EQ(r->CornerDelta.Y(), 0);
    EXPECT_FALSE(InAWall(*r));
    const double x = r->X();
    for (int i = 0; i < 20; ++i) r->Step();
    EXPECT_DOUBLE_EQ(r->X(), x);
    EXPECT_GT(r->Y(), 50 + 2 * 15);
}

// Round a room and round a pillar for thousands of frames: never inside a
// wall, never out of the room, and along every side of the room.
TEST_F(FloorRobotTest, FollowsTheWallsOfARoomAndRoundsAPillar) {
    Room(0, 0, 320, 240);
    Wall(140, 100, 32, 32);
    const auto r = Robot(150, 60);
    ASSERT_NE(r, nullptr);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (int i = 0; i < 4000; ++i) {
        r->Step();
        ASSERT_FALSE(InAWall(*r)) << "frame " << i;
        minX = std::min(minX, r->X());
        maxX = std::max(maxX, r->X());
        minY = std::min(minY, r->Y() + 16);
        maxY = std::max(maxY, r->Y() + 16);
    }
    EXPECT_GE(minX, 0);
    EXPECT_LE(maxX + 16, 320);
    EXPECT_GE(minY, 0);
    EXPECT_LE(maxY + 16, 240);
    // It reaches the walls it follows.
    EXPECT_LE(minX, 2);
    EXPECT_GE(maxX + 16, 318);
}

// Met in open floor, a pillar is circled: the robot stays beside it and
// passes along each of its four sides.
TEST_F(FloorRobotTest, CirclesAFreeStandingPillar) {
    Wall(100, 100, 32, 32);
    const auto r = Robot(60, 94);
    ASSERT_NE(r, nullptr);
    bool left = false, right = false, above = false, below = false;
    for (int i = 0; i < 2000; ++i) {
        r->Step();
        ASSERT_FALSE(InAWall(*r)) << "frame " << i;
        const double x = r->X();
        const double y = r->Y() + 16;
        if (i < 100) continue;
        ASSERT_GT(x, 100 - 40) << "frame " << i;
        ASSERT_LT(x, 132 + 40) << "frame " << i;
        ASSERT_GT(y, 100 - 40) << "frame " << i;
        ASSERT_LT(y, 132 + 40) << "frame " << i;
        left = left || (x + 16 <= 100 && y + 16 > 100 && y < 132);
        right = right || (x >= 132 && y + 16 > 100 && y < 132);
        above = above || (y + 16 <= 100 && x + 16 > 100 && x < 132);
        below = below || (y >= 132 && x + 16 > 100 && x < 132);
    }
    EXPECT_TRUE(left && right && above && below) << left << right << above << below;
}

// While the world is held the robot stands.
TEST_F(FloorRobotTest, StandsWhileTheWorldIsHeld) {
    const auto r = Robot(50, 50);
    ASSERT_NE(r, nullptr);
    class_::HoldWorld(true);
    for (int i = 0; i < 10; ++i) r->Step();
    class_::HoldWorld(false);
    EXPECT_DOUBLE_EQ(r->X(), 50);
    r->Step();
    EXPECT_DOUBLE_EQ(r->X(), 52);
}

// A bump costs the player 5 and stands the robot for 30 frames; the 30th
// raises the alert at the robot, and it leaves the way it came.
TEST_F(FloorRobotTest, BumpingIntoThePlayerStopsItAndRaisesTheAlert) {
    const auto alerts = Global("Alert");
    const auto victim = Actor(50);
    zarn::collision::Add(zarn::collision::NewFullSpace(70, 40, 16, 32, class_::LabelPlayer, victim->CID));
    const auto r = Robot(50, 40);
    ASSERT_NE(r, nullptr);
    int bumped = -1;
    for (int i = 0; i < 20 && bumped < 0; ++i) {
        r->Step();
        if (victim->Health() < 50) bumped = i;
    }
    ASSERT_GE(bumped, 0);
    EXPECT_EQ(victim->Health(), 45);
    const double x = r->X();
    for (int i = 1; i <= 30; ++i) {
        r->Step();
        zarn::event::AwaitIdle();
        EXPECT_DOUBLE_EQ(r->X(), x) << i;
        EXPECT_EQ(alerts->Values().size(), i == 30 ? 1u : 0u) << i;
    }
    const auto at = std::any_cast<class_::AlertPayload>(alerts->Values().front());
    EXPECT_DOUBLE_EQ(at[0], x);
    EXPECT_DOUBLE_EQ(r->Delta.X(), -2);
    r->Step();
    EXPECT_DOUBLE_EQ(r->X(), x - 2);
}

// Sleep and stun, begun and ended in every order, leave one emitter going
// once neither holds, and none while one does.
TEST_F(FloorRobotTest, SleepAndStunNeverLeaveASecondEmitter) {
    std::vector<std::string> order{"SleepStart", "SleepStop", "StunStart", "StunStop"};
    std::sort(order.begin(), order.end());
    do {
        SCOPED_TRACE(order[0] + " " + order[1] + " " + order[2] + " " + order[3]);
        NextScene();
        const auto r = Robot(50, 50);
        ASSERT_NE(r, nullptr);
        for (const auto& e : order) {
            r->CID.Trigger(e);
            zarn::event::AwaitIdle();
        }
        const bool lastStarts = order.back().ends_with("Start");
        EXPECT_EQ(r->SparksRunning(), !lastStarts);
        // One emitter adds 3 to 5 sparks a frame.
        frames.Step();
        const std::size_t before = world->Added().size();
        frames.Step();
        const std::size_t added = world->Added().size() - before;
        if (lastStarts) {
            EXPECT_EQ(added, 0u);
        } else {
            EXPECT_GE(added, 3u);
            EXPECT_LE(added, 5u);
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// The ends of sleep and stun arriving together on many tasks still leave
// one emitter.
TEST_F(FloorRobotTest, StatusEndsArrivingTogetherLeaveOneEmitter) {
    const auto r = Robot(50, 50);
    ASSERT_NE(r, nullptr);
    for (int i = 0; i < 8; ++i) r->CID.Trigger(i % 2 ? "SleepStop" : "StunStop");
    zarn::event::AwaitIdle();
    frames.Step();
    const std::size_t before = world->Added().size();
    frames.Step();
    const std::size_t added = world->Added().size() - before;
    EXPECT_GE(added, 3u);
    EXPECT_LE(added, 5u);
}

// A status still held keeps the sparks off when the other one ends.
TEST_F(FloorRobotTest, SparksStayOffWhileAStatusHolds) {
    const auto r = Robot(50, 50);
    ASSERT_NE(r, nullptr);
    r->GetEffected().SetGradients({0, 0, -0.6});
    r->GetEffected().Step();
    ASSERT_TRUE(r->GetEffected().Slept());
    r->SparksOff();
    r->SparksOn();
    EXPECT_FALSE(r->SparksRunning());
}

TEST_F(FloorRobotTest, ResistsByKind) {
    const auto r = Robot(50, 50);
    ASSERT_NE(r, nullptr);
    struct Case {
        class_::Label kind;
        int amount;
        int damage;
    };
    const Case cases[] = {
        {class_::LabelWater, 10, 21}, {class_::LabelNormal, 10, 7}, {class_::LabelFire, 10, 3},
        {class_::LabelOil, 10, 3},    {class_::LabelSleep, 10, 0},  {class_::LabelPierce, 10, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(r->ApplyResistance({c.kind, c.amount}), c.damage) << c.kind;
}

// Eight hits at once destroy it once: one kill, its box out of the tree.
TEST_F(FloorRobotTest, DiesOnceAndLeavesTheLevel) {
    const auto kills = CountKills();
    const auto r = Robot(50, 50);
    ASSERT_NE(r, nullptr);
    for (int i = 0; i < 8; ++i) r->CID.Trigger("onHit", class_::HitPayload{class_::LabelWater, 20});
    zarn::event::AwaitIdle();
    EXPECT_EQ(kills->Values().size(), 1u);
    EXPECT_DOUBLE_EQ(r->X(), -1000);
    const auto probe = zarn::collision::NewLabeledSpace(40, 56, 40, 40, class_::LabelFloor);
    EXPECT_FALSE(zarn::collision::HitLabel(probe, class_::LabelRoomba));
    EXPECT_FALSE(r->SparksRunning());
}

}  // namespace
}  // namespace characters
