#include "scenes/level_timer.h"

#include <gtest/gtest.h>

#include <memory>

#include "scenes/rules_fixture.h"
#include "ui/element.h"
#include "zarn/event/event.h"
#include "zarn/render/boxes.h"

namespace scenes::testing {
namespace {

using LevelTimerTest = RulesTest;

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

}  // namespace
}  // namespace scenes::testing
