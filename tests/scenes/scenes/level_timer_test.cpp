#include "scenes/level_timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "scenes/debug_commands.h"
#include "scenes/rules_fixture.h"
#include "ui/element.h"
#include "zarn/chan.h"
#include "zarn/console.h"
#include "zarn/event/event.h"
#include "zarn/render/boxes.h"

namespace scenes::testing {
namespace {

class LevelTimerTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        RegisterGameCommands();
    }

    zarn::Chan<bool> skip;
    std::ostringstream replies;
    std::shared_ptr<zarn::ConsoleOutput> out = std::make_shared<zarn::ConsoleOutput>(replies);
};

// The count runs down one a frame; the frame after it reaches 0 takes the
// text away and raises "LevelSweep", once.
TEST_F(LevelTimerTest, RunsOutIntoOneSweep) {
    auto sweeps = Global("LevelSweep");
    auto text = ui::NewUI({}, 10, 10, zarn::render::NewColorBox(4, 4, {255, 255, 255, 255}), 0);
    auto timer = LevelTimer::Start(30, text);
    zarn::event::AwaitApplied();

    frames.Step(30);
    EXPECT_EQ(timer->Left()->load(), 0);
    EXPECT_TRUE(sweeps->Values().empty());
    EXPECT_NE(text->GetRenderable(), nullptr);
    frames.Step(1);
    EXPECT_EQ(sweeps->Values().size(), 1u);
    EXPECT_EQ(text->GetRenderable(), nullptr);
    frames.Step(20);
    EXPECT_EQ(sweeps->Values().size(), 1u);
}

TEST_F(LevelTimerTest, StopsAtTheLevelsEnd) {
    auto sweeps = Global("LevelSweep");
    auto timer = LevelTimer::Start(5, nullptr);
    zarn::event::AwaitApplied();
    frames.Step(2);
    timer->End();
    frames.Step(10);
    EXPECT_EQ(timer->Left()->load(), 3);
    EXPECT_TRUE(sweeps->Values().empty());
}

// "letthemcome" brings the running level's timer to 1: two frames later
// the sweep. After the level's end there is no running timer to change.
TEST_F(LevelTimerTest, LetThemComeRunsTheRunningTimerOut) {
    auto sweeps = Global("LevelSweep");
    auto timer = LevelTimer::Start(6000, nullptr);
    zarn::event::AwaitApplied();
    ASSERT_EQ(RunningLevelTimer(), timer);
    zarn::consoleLine("c letthemcome", skip, out);
    EXPECT_EQ(timer->Left()->load(), 1);
    frames.Step(1);
    EXPECT_TRUE(sweeps->Values().empty());
    frames.Step(1);
    EXPECT_EQ(sweeps->Values().size(), 1u);
    timer->SetLeft(50);
    EXPECT_EQ(timer->Left()->load(), 0) << "a timer that ran out stays out";
    timer->End();
    EXPECT_EQ(RunningLevelTimer(), nullptr);
}

}  // namespace
}  // namespace scenes::testing
