#include "characters/enemy_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "characters/enemy_fixture.h"
#include "class/labels.h"
#include "zarn/collision/tree.h"

namespace characters::testing {
namespace {

using EnemyFrameTest = EnemyTest;
using A = BlockedAction;

// Blocked ('b') and free ('f') frames in a state: what each blocked frame
// asks for, and the counter at the end.
TEST(BlockedFrames, OneFreeFrameKeepsTheCountAndTwoClearIt) {
    struct Case {
        int state;
        std::string frames;
        std::vector<A> actions;
        int counter;
    };
    const Case cases[] = {
        {StatePatrol, "bfbbbb", {A::None, A::None, A::None, A::None, A::SkipPatrolNode}, 5},
        {StatePatrol, "bffb", {A::None, A::None}, 1},
        {StatePatrol, "bf", {A::None}, -1},
        {StatePatrol,
         "bbbbbbbbbb",
         {A::None, A::None, A::None, A::None, A::SkipPatrolNode, A::None, A::None, A::None, A::None, A::GiveUpPatrol},
         0},
        {StatePatrol,
         "bbbbfbbbbbb",
         {A::None, A::None, A::None, A::None, A::SkipPatrolNode, A::None, A::None, A::None, A::None, A::GiveUpPatrol},
         0},
        {StateAlertSearch, "bbb", {A::None, A::None, A::Caution}, 3},
        {StateAlertSearch, "bfbfbbbb", {A::None, A::None, A::Caution, A::None, A::None, A::GiveUpSearch}, 0},
        {StateWander, "bbfb", {A::EndLeg, A::EndLeg, A::EndLeg}, 0},
        {StateCaution, "b", {A::EndLeg}, 0},
        {StateEngage, "bbbbbb", {A::None, A::None, A::None, A::None, A::None, A::None}, 0},
    };
    for (const Case& c : cases) {
        int counter = 0;
        std::vector<A> actions;
        for (const char frame : c.frames) {
            if (frame == 'f') {
                counter = CountFreeFrame(counter);
                continue;
            }
            const BlockedCount count = CountBlockedFrame(c.state, counter);
            counter = count.framesStopped;
            actions.push_back(count.action);
        }
        EXPECT_EQ(actions, c.actions) << "state " << c.state << ", " << c.frames;
        EXPECT_EQ(counter, c.counter) << "state " << c.state << ", " << c.frames;
    }
}

// A counter parked by a free frame comes back positive on the next blocked
// one, also in states that do not count.
TEST(BlockedFrames, AParkedCountComesBackInAnyState) {
    EXPECT_EQ(CountBlockedFrame(StateEngage, -3), (BlockedCount{3, A::None}));
    EXPECT_EQ(CountBlockedFrame(StatePatrol, -3), (BlockedCount{4, A::None}));
    EXPECT_EQ(CountFreeFrame(-3), 0);
    EXPECT_EQ(CountFreeFrame(0), 0);
}

// A blocked enemy steps back the way it came and keeps the step's
// remainder, turned round, for the friction.
TEST_F(EnemyFrameTest, ABlockedStepIsTakenBack) {
    auto e = Enemy(32, 32, {{2, 2}}, StateEngage);
    zarn::collision::Add(zarn::collision::NewLabeledSpace(48.5, 0, 16, 64, class_::LabelSolid));
    e->Delta.SetPos(2, 0);
    frames.Step();
    EXPECT_DOUBLE_EQ(e->X(), 32);
    EXPECT_DOUBLE_EQ(e->Y(), 32);
    EXPECT_NEAR(e->Delta.X(), -0.3, 1e-12);
    EXPECT_EQ(e->looks.load(), 1);
    EXPECT_EQ(e->reactions.load(), 1);
}

// A patrol stuck in a wall gives up its target on the fifth blocked frame
// and turns to wandering on the tenth; with a switch base of -1 its switch
// time is then 0, so the next wander frame switches.
TEST_F(EnemyFrameTest, APatrolThatStaysBlockedPassesOnAndThenWanders) {
    auto e = Enemy(100, 100, {{1, 1}, {9, 9}, {12, 3}}, StatePatrol);
    zarn::collision::Add(zarn::collision::NewLabeledSpace(0, 0, 240, 240, class_::LabelSolid));
    frames.Step(4);
    EXPECT_EQ(e->FramesStopped(), 4);
    EXPECT_EQ(e->NextPatrolNode(), 1) << "the first frame asked for a path to point 0";
    frames.Step();
    EXPECT_EQ(e->NextPatrolNode(), 2);
    frames.Step(4);
    EXPECT_EQ(e->State.load(), StatePatrol);
    frames.Step();
    EXPECT_EQ(e->State.load(), StateWander);
    EXPECT_EQ(e->SwitchTime.load(), 0);
    EXPECT_EQ(e->FramesStopped(), 0);
    frames.Step();
    EXPECT_EQ(e->State.load(), StateWander) << "the switch takes AfterSwitchState, 5 at first";
    EXPECT_EQ(e->AfterSwitchState.load(), StatePatrol);
    EXPECT_EQ(e->SwitchTime.load(), -1);
}

// An alert search that stays blocked turns cautious on its third blocked
// frame and searches again, and gives up for caution on the sixth.
TEST_F(EnemyFrameTest, AnAlertSearchThatStaysBlockedTurnsToCaution) {
    auto e = Enemy(100, 100, {{1, 1}}, StateAlertSearch);
    e->SetPlayerPos(200, 20);
    e->DefSwitchTime = 100;
    zarn::collision::Add(zarn::collision::NewLabeledSpace(0, 0, 240, 240, class_::LabelSolid));
    frames.Step(3);
    EXPECT_EQ(e->cautions.load(), 1);
    EXPECT_EQ(e->State.load(), StateCaution) << "the kind's SetCaution";
    e->State = StateAlertSearch;
    frames.Step(3);
    EXPECT_EQ(e->State.load(), StateCaution);
    EXPECT_EQ(e->SwitchTime.load(), 25);
    EXPECT_EQ(e->FramesStopped(), 0);
}

// Pushed out of a wall it stands in: one pixel against the foot's overlap
// with it.
TEST_F(EnemyFrameTest, AnEnemyInsideAWallIsPushedOutOfIt) {
    auto e = Enemy(32, 32, {{2, 2}}, StateEngage);
    // The foot spans x 33 to 47 and y 34 to 48: it reaches 3 pixels into
    // the wall from the left, and the wall 30 pixels past its top.
    zarn::collision::Add(zarn::collision::NewLabeledSpace(44, 0, 32, 64, class_::LabelSolid));
    frames.Step();
    const double length = std::sqrt(3.0 * 3.0 + 30.0 * 30.0);
    EXPECT_NEAR(e->X(), 32 - 3 / length, 1e-9);
    EXPECT_NEAR(e->Y(), 32 + 30 / length, 1e-9);
}

}  // namespace
}  // namespace characters::testing
