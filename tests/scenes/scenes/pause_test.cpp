#include "scenes/pause.h"

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "class/world_hold.h"
#include "scenes/alert.h"
#include "scenes/level_timer.h"
#include "scenes/rules_fixture.h"
#include "scenes/sweep.h"
#include "zarn/event/event.h"
#include "zarn/render/layered.h"
#include "zarn/render/text.h"

namespace scenes::testing {
namespace {

using namespace std::chrono_literals;

class PauseTest : public RulesTest {
protected:
    static void PressP() {
        zarn::event::Trigger("KeyDownP");
        zarn::event::AwaitIdle();
    }
    // Frames at 60 a second, the clock moving with them.
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(16667us);
            frames.Step(1);
        }
    }
    // The "Paused" texts put on the world heap, in order.
    std::vector<std::shared_ptr<zarn::render::Text>> PausedTexts() const {
        std::vector<std::shared_ptr<zarn::render::Text>> out;
        for (const auto& r : world->Added()) {
            if (auto t = std::dynamic_pointer_cast<zarn::render::Text>(r); t && t->Current() == "Paused") {
                out.push_back(t);
            }
        }
        return out;
    }
};

// A paused level stands: the enemies stay where they are, the alert's and
// the level's counters and the sweep's clock do not move, however many
// frames and seconds pass; P resumes all of it from where it stood.
TEST_F(PauseTest, PausedLevelStandsAndResumes) {
    auto enemy = Enemy(40, 40, {{2, 2}, {12, 2}}, characters::StatePatrol);
    auto pauses = Global("Pause");
    auto enemies = std::make_shared<LevelEnemies>();
    std::atomic<int> guards{0};
    auto alert = Alert::Start({});
    auto timer = LevelTimer::Start(5000, nullptr);
    auto sweep = Sweep::Start(
        [&guards]() -> std::shared_ptr<characters::Enemy> {
            ++guards;
            return nullptr;
        },
        enemies);
    BindPause();
    zarn::event::AwaitApplied();
    zarn::event::Trigger("Alert", class_::AlertPayload{0, 0});
    zarn::event::Trigger("LevelSweep");
    zarn::event::AwaitIdle();
    Run(30);

    PressP();
    ASSERT_TRUE(Paused());
    ASSERT_EQ(pauses->Values().size(), 1u);
    EXPECT_TRUE(std::any_cast<bool>(pauses->Values()[0]));
    ASSERT_EQ(PausedTexts().size(), 1u);
    EXPECT_EQ(PausedTexts()[0]->GetLayer(), 5);

    const double x = enemy->X();
    const double y = enemy->Y();
    const int alertLeft = alert->AlertCountdown()->load();
    const int timerLeft = timer->Left()->load();
    Run(600);
    EXPECT_EQ(enemy->X(), x);
    EXPECT_EQ(enemy->Y(), y);
    EXPECT_EQ(alert->AlertCountdown()->load(), alertLeft);
    EXPECT_EQ(timer->Left()->load(), timerLeft);
    EXPECT_EQ(guards.load(), 0) << "ten paused seconds are not sweep time";

    PressP();
    EXPECT_FALSE(Paused());
    ASSERT_EQ(pauses->Values().size(), 2u);
    EXPECT_FALSE(std::any_cast<bool>(pauses->Values()[1]));
    EXPECT_EQ(PausedTexts()[0]->GetLayer(), zarn::render::UndrawLayer);

    Run(30);
    EXPECT_NE(enemy->X(), x);
    EXPECT_EQ(alert->AlertCountdown()->load(), alertLeft - 30);
    EXPECT_EQ(timer->Left()->load(), timerLeft - 30);
    // Half a second of sweep before the pause, half after: 4 s to go.
    Run(239);
    EXPECT_EQ(guards.load(), 0);
    Run(2);
    EXPECT_EQ(guards.load(), 1);
}

// The pause outlives the scene, but the next level's world starts free.
TEST_F(PauseTest, LevelStartFreesTheWorld) {
    BindPause();
    zarn::event::AwaitApplied();
    PressP();
    EXPECT_TRUE(class_::WorldHeld());
    NextScene();
    ReleaseWorld();
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(class_::WorldHeld());
    BindPause();
    zarn::event::AwaitApplied();
    PressP();
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(class_::WorldHeld());
}

}  // namespace
}  // namespace scenes::testing
