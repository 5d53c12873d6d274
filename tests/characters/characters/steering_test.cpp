#include "characters/steering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "characters/enemy_fixture.h"

namespace characters::testing {
namespace {

using SteeringTest = EnemyTest;

// One step toward a corner: along the longer axis (vertical on a tie),
// the remainder of the last step kept, and a step that would pass the
// corner's column or row cut to end on it.
TEST_F(SteeringTest, PatrolTurnStepsAlongTheLongerAxisAndEndsOnTheCorner) {
    struct Case {
        const char* what;
        double x, y, d0x, d0y, speed;
        int pX, pY;
        double dx, dy, faceX, faceY;
    };
    const Case cases[] = {
        {"straight below", 32, 32, 0, 0, 1, 32, 64, 0, 1, 0, 1},
        {"on the diagonal", 32, 32, 0, 0, 1, 48, 48, 0, 1, 0, 1},
        {"to the left", 32, 32, 0, 0, 1, 0, 40, -1, 0, -1, 0},
        {"above", 32, 32, 0, 0, 1, 36, 0, 0, -1, 0, -1},
        {"one pixel left of it", 47, 32, 0, 0, 1, 48, 32, 1, 0, 1, 0},
        {"half a pixel left of it", 47.5, 32, 0, 0, 1, 48, 32, 0.5, 0, 0.5, 0},
        {"with the last step's remainder", 32, 32, 0.15, 0, 1, 64, 32, 1.15, 0, 1, 0},
        {"remainder against the way", 47.5, 32, -0.15, 0, 1, 48, 32, 0.5, 0, 0.5, 0},
        {"at speed 2", 32, 32, 0, 0, 2, 32, 0, 0, -2, 0, -2},
        {"standing on it", 48, 32, 0, 0, 1, 48, 32, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto e = Enemy(c.x, c.y, {{0, 0}}, StatePatrol);
        e->Speed.SetPos(c.speed, c.speed);
        e->Delta.SetPos(c.d0x, c.d0y);
        patrolTurn(*e, c.pX, c.pY);
        EXPECT_DOUBLE_EQ(e->Delta.X(), c.dx) << c.what;
        EXPECT_DOUBLE_EQ(e->Delta.Y(), c.dy) << c.what;
        EXPECT_DOUBLE_EQ(e->MoveDir.X(), c.faceX) << c.what;
        EXPECT_DOUBLE_EQ(e->MoveDir.Y(), c.faceY) << c.what;
    }
}

// A position that rounds (half away from zero) onto the path's last corner
// counts as on it: the enemy snaps there, the kind hears of the path's end,
// and the next path, toward the route's next point, is taken in the same
// frame with the reached corner passed.
TEST_F(SteeringTest, ReachingTheLastCornerSnapsOntoItAndTakesTheNextPath) {
    auto e = Enemy(47.5, 31.6, {{1, 1}, {3, 2}, {5, 5}}, StatePatrol);
    e->SetPath({{3, 2}});
    e->AdvancePatrolNode();
    e->AdvancePatrolNode();

    patrolState(*e);
    EXPECT_DOUBLE_EQ(e->X(), 48);
    EXPECT_DOUBLE_EQ(e->Y(), 32);
    EXPECT_EQ(e->Reached(), (std::vector<structure::Point>{{3, 2}}));
    EXPECT_EQ(e->NextPatrolNode(), 0) << "the route wraps round";
    EXPECT_FALSE(e->PathWaiting());
    ASSERT_FALSE(e->Path().empty());
    EXPECT_EQ(e->Path().front(), (structure::Point{5, 5})) << "toward the point after the one reached";
    const structure::Point next = e->Path().back();
    EXPECT_EQ(std::abs(next.X - 3) + std::abs(next.Y - 2), 1) << "the corner stood on is passed: " << next;
    EXPECT_DOUBLE_EQ(e->Delta.Magnitude(), 1) << "turned onto the new path at once";
}

// At a path's end the enemy turns onto the next path in the same frame:
// from (3, 2) toward (3, 7) it steps down at once.
TEST_F(SteeringTest, APathsEndTurnsOntoTheNextPathInTheSameFrame) {
    auto e = Enemy(48, 32, {{3, 2}, {3, 7}}, StatePatrol);
    e->SetPath({{3, 2}});
    e->AdvancePatrolNode();

    patrolState(*e);
    EXPECT_DOUBLE_EQ(e->Delta.X(), 0);
    EXPECT_DOUBLE_EQ(e->Delta.Y(), 1);
    EXPECT_EQ(e->Path(), (TilePath{{3, 7}, {3, 6}, {3, 5}, {3, 4}, {3, 3}}));
}

// A route of one point: the new path is the tile stood on alone, kept so
// that the next frame ends it again rather than leaving the enemy lost.
TEST_F(SteeringTest, AOnePointRouteKeepsItsOneTilePath) {
    auto e = Enemy(48, 32, {{3, 2}}, StatePatrol);
    e->SetPath({{3, 2}});
    patrolState(*e);
    EXPECT_EQ(e->Path(), (TilePath{{3, 2}}));
    EXPECT_DOUBLE_EQ(e->Delta.Magnitude(), 0);
}

TEST_F(SteeringTest, APassedCornerTurnsTowardTheNextOne) {
    auto e = Enemy(32, 32, {{0, 0}}, StatePatrol);
    e->SetPath({{2, 4}, {2, 3}, {2, 2}});
    patrolState(*e);
    EXPECT_EQ(e->Path().size(), 2u);
    EXPECT_DOUBLE_EQ(e->Delta.X(), 0);
    EXPECT_DOUBLE_EQ(e->Delta.Y(), 1);
}

TEST_F(SteeringTest, WithoutAPathThePatrolAsksForOneAndNeitherSteersNorCountsDown) {
    auto e = Enemy(32, 32, {{6, 2}, {1, 1}}, StatePatrol);
    e->SwitchTime = 5;
    patrolState(*e);
    EXPECT_DOUBLE_EQ(e->Delta.Magnitude(), 0);
    EXPECT_DOUBLE_EQ(e->MoveDir.Magnitude(), 0);
    EXPECT_EQ(e->SwitchTime.load(), 5);
    EXPECT_EQ(e->NextPatrolNode(), 1);
    EXPECT_FALSE(e->PathWaiting()) << "the path asked for is taken at once";
    ASSERT_FALSE(e->Path().empty());
    EXPECT_EQ(e->Path().front(), (structure::Point{6, 2}));
}

// The remainder of the last step carries the enemy on while it is 0.2 or
// more; below that it steers again.
TEST_F(SteeringTest, TheEnemySteersOnlyOnceTheLastStepHasRunOut) {
    for (const double remainder : {0.3, 0.2, 0.19}) {
        auto e = Enemy(32, 32, {{0, 0}}, StatePatrol);
        e->SetPath({{8, 2}});
        e->Delta.SetPos(remainder, 0);
        patrolState(*e);
        EXPECT_DOUBLE_EQ(e->Delta.X(), remainder < 0.2 ? remainder + 1 : remainder) << remainder;
    }
}

TEST_F(SteeringTest, SpreadTimersTruncateTowardZero) {
    struct Case {
        int base;
        double spread, r;
        int timer;
    };
    const Case cases[] = {
        {50, 10, 0, 40},     {50, 10, 0.04, 41}, {50, 10, 0.46, 50}, {50, 10, 0.5, 50},
        {50, 10, 0.999, 59}, {-1, 0, 0.7, -1},   {0, 2.5, 0.9, 2},   {100, 0.5, 0.2, 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpreadTimer(c.base, c.spread, c.r), c.timer) << c.base << " " << c.spread << " " << c.r;
    }
}

TEST_F(SteeringTest, AFreshEnemyPicksAnAxisOnItsFirstWanderFrameAndWalksItsLeg) {
    auto e = Enemy(32, 32, {{0, 0}}, StateWander);
    e->DefWanderTime = 3;
    e->Speed.SetPos(2, 3);
    wanderState(*e);
    const double vx = e->WanderVector.X();
    const double vy = e->WanderVector.Y();
    EXPECT_TRUE((std::abs(vx) == 2 && vy == 0) || (vx == 0 && std::abs(vy) == 3)) << vx << ", " << vy;
    EXPECT_DOUBLE_EQ(e->Delta.X(), vx);
    EXPECT_DOUBLE_EQ(e->Delta.Y(), vy);
    EXPECT_DOUBLE_EQ(e->MoveDir.X(), vx);
    EXPECT_DOUBLE_EQ(e->MoveDir.Y(), vy);
    EXPECT_EQ(e->WaitTime.load(), -1);
    EXPECT_EQ(e->WanderTime.load(), 3);

    e->Delta.SetPos(0, 0);
    for (int i = 0; i < 3; ++i) wanderState(*e);
    EXPECT_DOUBLE_EQ(e->Delta.X(), 3 * vx) << "one step per frame of the leg";
    EXPECT_DOUBLE_EQ(e->Delta.Y(), 3 * vy);
    EXPECT_EQ(e->WanderTime.load(), 0);
}

// The pause after a leg lasts its base time plus the drawn spread: 50 and
// 10 give 40 to 59 frames.
TEST_F(SteeringTest, APauseAfterALegLastsItsBaseWithTheSpread) {
    auto e = Enemy(32, 32, {{0, 0}}, StateWander);
    e->DefWaitTime = 50;
    e->WaitTimeRand = 10;
    bool shorter = false;
    bool longer = false;
    for (int i = 0; i < 40; ++i) {
        e->WaitTime = -1;
        e->WanderTime = 0;
        wanderState(*e);
        const int wait = e->WaitTime.load();
        EXPECT_GE(wait, 40);
        EXPECT_LE(wait, 59);
        shorter = shorter || wait < 50;
        longer = longer || wait > 50;
    }
    EXPECT_TRUE(shorter && longer) << "the spread goes both ways";

    e->WaitTime = 2;
    wanderState(*e);
    EXPECT_EQ(e->WaitTime.load(), 1);
    EXPECT_DOUBLE_EQ(e->Delta.Magnitude(), 0) << "no step during the pause";
}

// A negative switch time never switches; 0 switches on the next step of
// either kind. Patrolling goes back to the base time and keeps its path;
// wandering draws the time and asks for a path toward the route.
TEST_F(SteeringTest, TheSwitchTimerAlternatesPatrollingAndWandering) {
    auto never = Enemy(32, 32, {{0, 0}}, StateWander);
    for (int i = 0; i < 200; ++i) wanderState(*never);
    EXPECT_EQ(never->State.load(), StateWander);
    EXPECT_EQ(never->SwitchTime.load(), -1);

    auto wanderer = Enemy(32, 32, {{6, 6}}, StateWander);
    wanderer->AfterSwitchState = StatePatrol;
    wanderer->SwitchTime = 1;
    wanderer->DefSwitchTime = 300;
    wanderer->SwitchTimeRand = 20;
    wanderState(*wanderer);
    EXPECT_EQ(wanderer->State.load(), StateWander);
    EXPECT_EQ(wanderer->SwitchTime.load(), 0);
    wanderState(*wanderer);
    EXPECT_EQ(wanderer->State.load(), StatePatrol);
    EXPECT_EQ(wanderer->AfterSwitchState.load(), StateWander);
    EXPECT_GE(wanderer->SwitchTime.load(), 280);
    EXPECT_LT(wanderer->SwitchTime.load(), 320);
    EXPECT_TRUE(wanderer->PathWaiting());

    auto patroller = Enemy(32, 32, {{6, 6}}, StatePatrol);
    patroller->SetPath({{6, 6}, {5, 6}});
    patroller->SwitchTime = 0;
    patroller->DefSwitchTime = 300;
    patroller->SwitchTimeRand = 20;
    patroller->AfterSwitchState = StateWander;
    patrolState(*patroller);
    EXPECT_EQ(patroller->State.load(), StateWander);
    EXPECT_EQ(patroller->AfterSwitchState.load(), StatePatrol);
    EXPECT_EQ(patroller->SwitchTime.load(), 300);
    EXPECT_EQ(patroller->Path().size(), 2u);
    EXPECT_FALSE(patroller->PathWaiting());
}

}  // namespace
}  // namespace characters::testing
