#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "characters/player.h"
#include "characters/player_control_fixture.h"
#include "tools/devices/make.h"
#include "zarn/epoch.h"
#include "zarn/event/bus.h"
#include "zarn/render/rgba.h"

namespace characters {
namespace {

using namespace std::chrono_literals;

class PlayerDeathTest : public testing::PlayerControlTest {
protected:
    // A playing player with `health`, hit for `damage` and stepped once: the
    // frame that finds it dying.
    std::shared_ptr<Player> Killed(int health = 5, int damage = 10) {
        auto p = MakePlayer();
        if (!p) return nullptr;
        p->EnterMode("Normal");
        zarn::event::AwaitApplied();
        p->SetHealth(health);
        EXPECT_TRUE(p->Hurt(damage));
        Frame(p);
        zarn::event::AwaitApplied();
        return p;
    }

    // Draws the body and moves the clock in 100 ms steps until the "dead"
    // pose shows; false if it never does within 10 s.
    bool AwaitDeadPose(Player& p) {
        zarn::render::RGBA scratch(64, 64);
        for (int i = 0; i < 100; ++i) {
            p.Animation()->Draw(scratch);
            zarn::event::AwaitIdle();
            if (p.Animation()->Get() == "dead") return true;
            clock.Advance(100ms);
        }
        return false;
    }

};

// Whatever the player presses while dying, the death runs its course once:
// the "dead" pose, then one "PlayerDead" exactly 2 s later.
TEST_F(PlayerDeathTest, KeysPressedWhileDyingNeitherLoseNorRepeatTheDeath) {
    struct Case {
        std::string name;
        std::function<void(Player&)> press;
    };
    const std::vector<Case> cases{
        {"nothing", [](Player&) {}},
        {"P twice",
         [](Player&) {
             for (bool paused : {true, false, true, false}) Raise("Pause", paused);
         }},
        {"I twice",
         [](Player&) {
             for (int i = 0; i < 2; ++i) Raise("KeyUpI");
         }},
        {"C", [](Player&) { Raise("KeyUpC"); }},
        {"Q with rations",
         [](Player& p) {
             p.SetDevice(0, tools::devices::NewRations());
             Raise("KeyUpQ");
             Raise("RationUsed");
         }},
        {"E", [](Player&) { Raise("KeyUpE"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dead = Global("PlayerDead");
        const auto p = Killed();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->Animation()->Get(), "dying");
        EXPECT_EQ(p->Mode(), "Dying");
        c.press(*p);
        EXPECT_EQ(p->Health(), -100);
        EXPECT_FALSE(p->crawling.load());
        EXPECT_FALSE(p->canMove.load());
        EXPECT_EQ(p->Animation()->Get(), "dying");

        ASSERT_TRUE(AwaitDeadPose(*p));
        clock.Advance(1999ms);
        zarn::event::AwaitIdle();
        EXPECT_TRUE(dead->Values().empty());
        clock.Advance(1ms);
        zarn::event::AwaitIdle();
        EXPECT_EQ(dead->Values().size(), 1u);
        // The dying pose comes round again: nothing more.
        AwaitDeadPose(*p);
        clock.Advance(10s);
        zarn::event::AwaitIdle();
        EXPECT_EQ(dead->Values().size(), 1u);
        NextScene();
    }
}

// A scene that ends between the "dead" pose and the modal takes the modal
// with it: nothing reaches the next scene's bus.
TEST_F(PlayerDeathTest, ASceneEndBeforeTheModalCancelsIt) {
    const auto p = Killed();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(AwaitDeadPose(*p));
    zarn::EndSceneEpoch();
    const auto dead = Global("PlayerDead");
    clock.Advance(5s);
    zarn::event::AwaitIdle();
    EXPECT_TRUE(dead->Values().empty());
}

// A blow from full health to far below -100 still starts the dying
// sequence, and 0 health is alive.
TEST_F(PlayerDeathTest, HealthBelowZeroByAnyMarginStartsDyingAndZeroIsAlive) {
    const auto p = Killed(50, 150);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Animation()->Get(), "dying");
    EXPECT_EQ(p->Health(), -100);

    const auto alive = MakePlayer();
    ASSERT_NE(alive, nullptr);
    alive->SetHealth(5);
    EXPECT_FALSE(alive->Hurt(5));
    EXPECT_EQ(alive->Health(), 0);
    Frame(alive);
    EXPECT_FALSE(alive->Dying());
    alive->EatRation();
    EXPECT_EQ(alive->Health(), 10);
}

// A ration eaten in the frame the player died does not bring it back.
TEST_F(PlayerDeathTest, HealsWhileDyingAreIgnored) {
    const auto hurt = Global("PlayerHurt");
    const auto p = Killed();
    ASSERT_NE(p, nullptr);
    const std::size_t before = hurt->Values().size();
    p->EatRation();
    p->Heal(50);
    zarn::event::AwaitIdle();
    EXPECT_EQ(p->Health(), -100);
    EXPECT_EQ(hurt->Values().size(), before);
    Frame(p);
    EXPECT_EQ(p->Mode(), "Dying");
}

// The dying sequence starts once however many tasks step the player at
// the same moment.
TEST_F(PlayerDeathTest, SimultaneousFramesStartDyingOnce) {
    const auto p = MakePlayer();
    ASSERT_NE(p, nullptr);
    p->EnterMode("Normal");
    p->SetHealth(-5);
    std::vector<std::thread> steps;
    for (int i = 0; i < 8; ++i) steps.emplace_back([&] { PlayerEnter(p->CID, 0); });
    for (auto& t : steps) t.join();
    zarn::event::AwaitIdle();
    EXPECT_EQ(p->Health(), -100);
    EXPECT_EQ(p->Mode(), "Dying");
}

}  // namespace
}  // namespace characters
