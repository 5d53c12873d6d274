#include "scenes/sweep.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include "scenes/rules_fixture.h"
#include "zarn/epoch.h"
#include "zarn/event/event.h"

namespace scenes::testing {
namespace {

using namespace std::chrono_literals;

class SweepTest : public RulesTest {
protected:
    // A sweep whose guards are test enemies, counted as they come. They are
    // made on the frame's dispatch, so nothing here waits for the bus.
    std::shared_ptr<Sweep> StartSweep() {
        auto sweep = Sweep::Start(
            [this]() -> std::shared_ptr<characters::Enemy> {
                ++placed;
                auto guard = zarn::testsupport::TestEnemy::Make(random);
                guard->SetPos(32, 32);
                return guard;
            },
            enemies);
        zarn::event::AwaitApplied();
        return sweep;
    }
    void Sweeping() {
        zarn::event::Trigger("LevelSweep");
        zarn::event::AwaitIdle();
    }

    std::shared_ptr<LevelEnemies> enemies = std::make_shared<LevelEnemies>();
    std::atomic<int> placed{0};
};

// Six guards, 5 s apart, each on the first frame at or after its time, and
// each joins the level's enemies.
TEST_F(SweepTest, SixGuardsFiveSecondsApart) {
    auto sweep = StartSweep();
    frames.Step(5);
    EXPECT_EQ(placed.load(), 0) << "nothing before the timer runs out";
    Sweeping();
    std::vector<int> arrivals;
    for (int second = 1; second <= 40; ++second) {
        const int before = placed.load();
        clock.Advance(1s);
        frames.Step(1);
        for (int k = before; k < placed.load(); ++k) arrivals.push_back(second);
    }
    EXPECT_EQ(arrivals, (std::vector<int>{5, 10, 15, 20, 25, 30}));
    EXPECT_EQ(enemies->Snapshot().size(), 6u);
    EXPECT_FALSE(sweep->Tick());
}

TEST_F(SweepTest, LeavingTwelveSecondsInKeepsTwoGuards) {
    auto sweep = StartSweep();
    Sweeping();
    for (int second = 0; second < 12; ++second) {
        clock.Advance(1s);
        frames.Step(1);
    }
    sweep->End();
    clock.Advance(30s);
    frames.Step(3);
    EXPECT_EQ(placed.load(), 2);
}

// A guard that is due when the level ends is never placed after the end,
// even with a frame running at that moment: the end waits for a guard
// being placed and leaves none for later.
TEST_F(SweepTest, NoGuardAfterTheLevelEnded) {
    for (int round = 0; round < 100; ++round) {
        NextScene();
        placed = 0;
        std::atomic<bool> ended{false};
        std::atomic<int> placedAfterEnd{0};
        auto sweep = Sweep::Start(
            [&]() -> std::shared_ptr<characters::Enemy> {
                if (ended.load()) ++placedAfterEnd;
                ++placed;
                return nullptr;
            },
            enemies);
        zarn::event::AwaitApplied();
        Sweeping();
        clock.Advance(5s);
        clock.Advance(1ms);
        auto frame = zarn::event::ThisBus()->TriggerBack("EnterFrame", 0);
        sweep->End();
        ended = true;
        NextScene();
        frame.wait();
        frames.Step(2);
        EXPECT_EQ(placedAfterEnd.load(), 0) << "round " << round;
        EXPECT_LE(placed.load(), 1) << "round " << round;
    }
}

}  // namespace
}  // namespace scenes::testing
