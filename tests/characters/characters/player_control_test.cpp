/*
 * Steers a fixture player with held keys and raised events through logic frames and checks its
 * control step. The checks cover how held directions set velocity and facing, how aiming and
 * firing take over a frame, and when running makes noise. They also cover how a device battery
 * drains, when the inventory hold is announced, and how death, stun and counted statistics behave.
 * Loops release their keys and call RemoveSpaces on each player before the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/player_control_fixture.h"
#include "class/payloads.h"
#include "support/log_capture.h"
#include "zarn/mouse/event.h"
#include "zarn/state.h"

namespace characters {
namespace {

using testing::PlayerControlTest;

// Makes the player oiled or stunned at once, as a soaked status turns on.
void GiveStatus(Player& p, Gradients g) {
    // Stepping right after setting lets the status read as on before any frame runs, so tests can
    // assert Oiled or Stunned directly.
    p.GetEffected().SetGradients(g);
    p.GetEffected().Step();
}

struct Settling {
    const char* name;
    bool run;
    bool oiled;
    bool crawl;
    double speed;
};

TEST_F(PlayerControlTest, AHeldDirectionSettlesAtItsSpeedOverFriction) {
    // Each frame keeps 1 - 0.8 x 0.85 = 0.32 of the velocity before the step
    // is added, so the velocity settles at s / 0.68.
    const Settling cases[] = {
        {"walk", false, false, false, 1.0},       {"run", true, false, false, 1.5},
        {"oiled walk", false, true, false, 0.5},  {"oiled run", true, true, false, 1.0},
        {"crawl with shift", true, false, true, 1.0},
    };
    // Crawling with shift held settles at 1.0, the plain walk speed, not the run's 1.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = MakePlayer();
        ASSERT_TRUE(p);
        if (c.oiled) GiveStatus(*p, {.oil = 1});
        ASSERT_EQ(p->GetEffected().Oiled(), c.oiled);
        p->crawling.store(c.crawl);
        Press("D");
        if (c.run) Press("LeftShift");
        const double startX = p->X();
        Frame(p, 60);
        // A walk at speed 1 settles at 1 / 0.68, about 1.47 per frame; after 60 frames the
        // start-up remainder (0.32 to the 60th) is far below 1e-6. The distance then exceeds what
        // 50 frames at full speed would cover.
        EXPECT_NEAR(p->Delta.X(), c.speed / 0.68, 1e-6);
        EXPECT_EQ(p->Delta.Y(), 0);
        EXPECT_GT(p->X() - startX, 50 * c.speed / 0.68);
        EXPECT_EQ(p->Dir(), "RT");
        EXPECT_TRUE(p->moving.load());
        Release("D");
        Release("LeftShift");
        p->RemoveSpaces();
    }
}

TEST_F(PlayerControlTest, OpposedKeysResolveDownAndLeftAndDiagonalsKeepBothAxes) {
    struct Keys {
        std::vector<std::string> down;
        double x, y;
        const char* facing;
    };
    const Keys cases[] = {
        {{"S", "W"}, 0, 1, "DN"}, {{"A", "D"}, -1, 0, "LT"}, {{"S", "A"}, -1, 1, "DN"}, {{"W", "D"}, 1, -1, "UP"}};
    for (const auto& c : cases) {
        auto p = MakePlayer();
        ASSERT_TRUE(p);
        // With opposed keys, down and left win on their axes. For a diagonal the facing follows
        // the vertical key, as the S+A and W+D cases show.
        for (const auto& k : c.down) Press(k);
        Frame(p);
        EXPECT_EQ(p->MoveDir.X(), c.x) << c.down[0] << c.down[1];
        EXPECT_EQ(p->MoveDir.Y(), c.y) << c.down[0] << c.down[1];
        EXPECT_EQ(p->Dir(), c.facing) << c.down[0] << c.down[1];
        for (const auto& k : c.down) Release(k);
        p->RemoveSpaces();
    }
}

TEST_F(PlayerControlTest, AimingFreezesMovementAndEndsTheWalk) {
    auto p = MakePlayer();
    ASSERT_TRUE(p);
    Press("D");
    Frame(p, 5);
    ASSERT_TRUE(p->moving.load());
    Press("LeftControl");
    Frame(p, 30);
    // After 30 frames holding LeftControl the player is expected to be at rest, so five more
    // frames must leave x unchanged and the x velocity at zero.
    const double x = p->X();
    Frame(p, 5);
    EXPECT_TRUE(p->aimMode.load());
    EXPECT_FALSE(p->moving.load());
    EXPECT_EQ(p->X(), x);
    EXPECT_EQ(p->Delta.X(), 0);
}

struct Shot {
    const char* name;
    bool aim;
    // Where the pointer is, from the player.
    double dx, dy;
    const char* facingBefore;
    double angle;
    const char* facingAfter;
};

TEST_F(PlayerControlTest, FiringTakesTheFacingOrAimsAtThePointer) {
    const Shot cases[] = {
        {"facing left", false, 0, 0, "LT", 180, "LT"},
        {"facing up", false, 0, 0, "UP", 270, "UP"},
        {"aim below", true, 0, 10, "RT", 90, "DN"},
        {"aim left", true, -10, 0, "RT", 180, "LT"},
        {"aim above", true, 0, -10, "RT", -90, "UP"},
        {"aim right", true, 10, 0, "UP", 0, "RT"},
    };
    // Without aiming, the shot angle comes from the facing: 180 for LT, 270 for UP. With aiming it
    // is the pointer's angle from the player with y growing downward, so below gives 90 and above
    // -90, and the facing turns toward it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = MakePlayer();
        ASSERT_TRUE(p);
        auto angles = std::make_shared<std::vector<double>>();
        tools::firearms::Firearm gun;
        gun.Name = "test gun";
        gun.AmmoType = class_::LabelNormal;
        gun.AmmoPerShot = 1;
        gun.Delay = 3;
        // The fire callback records the angle passed in and returns a default point, so each shot
        // shows up as one entry.
        gun.fire = [angles](tools::firearms::Firearm&, double, double, double angle, zarn::event::CID,
                            zarn::rng::Source&) {
            angles->push_back(angle);
            return zarn::collision::Point{};
        };
        p->SetFirearm(0, gun);
        p->SetAmmo(AmmoSlot(class_::LabelNormal), 10);
        p->SetDir(c.facingBefore);
        // The pointer is set in view coordinates: the world position minus the view position.
        const auto view = zarn::ViewPos.load();
        zarn::mouse::Event pointer;
        pointer.X = static_cast<float>(p->X() + c.dx - view.X);
        pointer.Y = static_cast<float>(p->Y() + c.dy - view.Y);
        zarn::mouse::SetLastMouseEvent(pointer);
        if (c.aim) Press("LeftControl");
        Press("LeftMouse");
        Press("D");
        const double x = p->X();
        Frame(p);
        ASSERT_EQ(angles->size(), 1u);
        EXPECT_NEAR(angles->front(), c.angle, 1e-9);
        EXPECT_EQ(p->Dir(), c.facingAfter);
        // The shot took the frame: no step was read.
        EXPECT_EQ(p->X(), x);
        Release("LeftControl");
        Release("LeftMouse");
        Release("D");
        p->RemoveSpaces();
    }
}

TEST_F(PlayerControlTest, RunningFramesMakeNoiseAndWalkingOnesDoNot) {
    auto noise = Global("Noise");
    auto p = MakePlayer();
    ASSERT_TRUE(p);
    Press("D");
    Frame(p, 4);
    EXPECT_EQ(noise->Values().size(), 0u);
    Press("LeftShift");
    Frame(p, 6);
    const auto heard = noise->Values();
    ASSERT_EQ(heard.size(), 6u);
    // Each noise is raised on a task of its own, so they may be heard out
    // of order: the last frame's is among them, where the runner stands.
    std::vector<class_::NoisePayload> payloads;
    for (const auto& h : heard) payloads.push_back(std::any_cast<class_::NoisePayload>(h));
    EXPECT_NE(std::ranges::find(payloads, class_::NoisePayload{p->X(), p->Y(), PlayerRunNoise}), payloads.end());
    // An oiled runner is only walking.
    GiveStatus(*p, {.oil = 1});
    Frame(p, 6);
    // The count stays at 6, so six oiled running frames raise no Noise.
    EXPECT_EQ(noise->Values().size(), 6u);
}

TEST_F(PlayerControlTest, ARunningDeviceDrainsEveryFreeFrameAndSwitchesOffWhenSpent) {
    auto changes = Global("DeviceBatteryChange");
    auto p = MakePlayer();
    ASSERT_TRUE(p);
    tools::devices::Device d;
    d.Name = "test device";
    d.HasBattery = true;
    d.Active = true;
    d.Ammo = 21;
    d.deactivate = [](tools::devices::Device& dev) { dev.Active = false; };
    p->SetDevice(0, d);
    // One frame at a time: each change is raised on a task of its own, and
    // two raised in one run of frames may be heard out of order.
    for (int frame = 0; frame < 11; ++frame) Frame(p);
    // The battery starts at 21 and drains one per frame, so 11 frames leave 10. Ten more free
    // frames reach 0, giving changes at 20, 10 and 0, and deactivate turns Active off.
    EXPECT_EQ(p->GetDevice(0).Ammo, 10);
    // Aiming holds the battery.
    Press("LeftControl");
    Frame(p, 5);
    EXPECT_EQ(p->GetDevice(0).Ammo, 10);
    Release("LeftControl");
    Frame(p, 10);
    std::vector<int> levels;
    for (const auto& v : changes->Values()) levels.push_back(std::any_cast<int>(v));
    EXPECT_EQ(levels, (std::vector<int>{20, 10, 0}));
    EXPECT_FALSE(p->GetDevice(0).Active);
    Frame(p, 3);
    EXPECT_EQ(p->GetDevice(0).Ammo, 0);
}

TEST_F(PlayerControlTest, TheInventoryKeyHeldPastItsThresholdIsAnnouncedOnce) {
    auto held = Global("InventoryHeld");
    auto p = MakePlayer();
    ASSERT_TRUE(p);
    p->CID.RebindMapping(*p->Modes()->Find("Normal"));
    zarn::event::AwaitApplied();
    // The hold threshold lies between 700 and 751 ms. A press 700 ms old is not announced, while
    // one 751 ms old is announced just once over five frames.
    Press("I", zarn::timing::Now() - std::chrono::milliseconds(700));
    Frame(p, 3);
    EXPECT_EQ(held->Values().size(), 0u);
    Release("I");
    Press("I", zarn::timing::Now() - std::chrono::milliseconds(751));
    Frame(p, 5);
    EXPECT_EQ(held->Values().size(), 1u);
    // Its release lets the next hold be announced.
    Release("I");
    // Both the store release and a KeyUpI event on the player come before the next hold is
    // counted.
    p->CID.Trigger("KeyUpI");
    zarn::event::AwaitIdle();
    Press("I", zarn::timing::Now() - std::chrono::milliseconds(800));
    Frame(p);
    EXPECT_EQ(held->Values().size(), 2u);
}

TEST_F(PlayerControlTest, ANegativeHealthStartsTheDyingSequenceOnce) {
    auto p = MakePlayer();
    ASSERT_TRUE(p);
    // Health 0 still walks; only a value below zero starts dying, setting health to -100 and
    // canMove false. Later frames neither repeat it nor move the player.
    p->SetHealth(0);
    Press("D");
    Frame(p, 3);
    EXPECT_GT(p->X(), 1);
    p->SetHealth(-1);
    Frame(p);
    EXPECT_EQ(p->Health(), -100);
    EXPECT_FALSE(p->canMove.load());
    const double x = p->X();
    Frame(p, 5);
    EXPECT_EQ(p->Health(), -100);
    EXPECT_EQ(p->X(), x);
}

TEST_F(PlayerControlTest, AStunnedPlayerStaysAndTheLogSaysSoOnce) {
    zarn::testsupport::LogCapture log(zarn::dlog::LogLevel::Info);
    auto p = MakePlayer();
    ASSERT_TRUE(p);
    Press("D");
    Frame(p, 3);
    GiveStatus(*p, {.stun = 1});
    ASSERT_TRUE(p->GetEffected().Stunned());
    // Ten stunned frames leave the player in place and bring the shoot cooldown from 4 to 0, while
    // the sleep line is logged only once across them.
    p->shootCooldown.store(4);
    const double x = p->X();
    Frame(p, 10);
    EXPECT_EQ(p->X(), x);
    EXPECT_EQ(p->shootCooldown.load(), 0);
    const std::string text = log.Text();
    std::size_t lines = 0;
    for (auto at = text.find("Player is slept:"); at != std::string::npos; at = text.find("Player is slept:", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 1u);
}

TEST_F(PlayerControlTest, ThePlayersRunIsCountedAndTimedInPlay) {
    struct Counted {
        const char* event;
        const char* statistic;
        bool timed;
        bool on;
    };
    const Counted cases[] = {
        {"KeyDownLeftShift", "Running", true, true}, {"KeyUpLeftShift", "Running", true, false},
        {"StunStart", "StunnedSelf", false, false},  {"FireStart", "OnFire", true, true},
        {"FireStop", "OnFire", true, false},         {"WetStart", "Wet", true, true},
        {"WetStop", "Wet", true, false},             {"OilStart", "Oiled", true, true},
        {"OilStop", "Oiled", true, false},           {"SorvikStart", "Sorviked", true, true},
        {"SorvikStop", "Sorviked", true, false},     {"Alert", "Noticed", false, false},
    };
    auto p = MakePlayer();
    ASSERT_TRUE(p);
    // Rebinding to the Normal mapping and waiting until it is applied gives the player its playing
    // handlers before any event is sent.
    p->CID.RebindMapping(*p->Modes()->Find("Normal"));
    zarn::event::AwaitApplied();
    // Each event sent to the player raises one event named after its statistic. Conditions with a
    // start and a stop send a TimedStat carrying on or off, while stun starts and alerts send a
    // Stat with count 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        auto seen = Global(c.statistic);
        p->CID.Trigger(c.event);
        zarn::event::AwaitIdle();
        const auto values = seen->Values();
        ASSERT_EQ(values.size(), 1u);
        if (c.timed) {
            EXPECT_EQ(std::any_cast<stat_::TimedStat>(values[0]), (stat_::TimedStat{c.statistic, c.on}));
        } else {
            EXPECT_EQ(std::any_cast<stat_::Stat>(values[0]), (stat_::Stat{c.statistic, 1}));
        }
    }
}

}  // namespace
}  // namespace characters
