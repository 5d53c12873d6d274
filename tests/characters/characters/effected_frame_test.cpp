#include "characters/effected_frame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "characters/characters_fixture.h"
#include "characters/droid.h"
#include "characters/status.h"
#include "class/world_hold.h"
#include "support/same_pixels.h"
#include "zarn/render/color_mods.h"

namespace characters::testing {
namespace {

using namespace std::chrono_literals;
using zarn::testsupport::SamePixels;

using EffectedFrameTest = CharactersTest;

zarn::render::RGBA Shown(const std::shared_ptr<TestActor>& a) {
    return a->Body()->Sub("stand")->GetRGBA().value_or(zarn::render::RGBA());
}

// A status that starts tints the animation with its colour and announces
// itself; a status that stops takes every tint off, also those of statuses
// still on, and announces that.
TEST_F(EffectedFrameTest, StartsTintAndAnnounceAndAStopRevertsEveryTint) {
    auto a = Actor();
    const zarn::render::RGBA plain = Shown(a);
    const auto wetStart = Watch(a->CID, "WetStart");
    const auto oilStart = Watch(a->CID, "OilStart");
    const auto wetStop = Watch(a->CID, "WetStop");
    Effected& e = a->GetEffected();

    e.SetGradients({0.6, 0, 0});
    frames.Step();
    EXPECT_EQ(wetStart->Values().size(), 1u);
    EXPECT_TRUE(SamePixels(Shown(a), ModWet()(plain)));

    e.SetGradients({0.6, 0.6, 0});
    frames.Step();
    EXPECT_EQ(oilStart->Values().size(), 1u);
    EXPECT_TRUE(SamePixels(Shown(a), ModOiled()(ModWet()(plain))));

    e.SetGradients({0.3, 0.6, 0});
    frames.Step();
    EXPECT_EQ(wetStop->Values().size(), 1u);
    EXPECT_TRUE(e.Oiled());
    EXPECT_TRUE(SamePixels(Shown(a), plain)) << "the oiled tint went with the wet one";
    EXPECT_EQ(wetStart->Values().size(), 1u);
    EXPECT_EQ(oilStart->Values().size(), 1u);
}

// Each status's own colour and events.
TEST_F(EffectedFrameTest, EachStatusHasItsColourAndEvents) {
    struct Case {
        Status status;
        Gradients on;
        zarn::render::Color color;
        const char* start;
        const char* stop;
    };
    const Case cases[] = {
        {Status::Wet, {0.6, 0, 0}, {0, 0, 255, 200}, "WetStart", "WetStop"},
        {Status::OnFire, {-0.6, 0, 0}, {255, 0, 0, 200}, "FireStart", "FireStop"},
        {Status::Oiled, {0, 0.6, 0}, {100, 100, 100, 200}, "OilStart", "OilStop"},
        {Status::Sorviked, {0, -0.6, 0}, {0, 255, 255, 200}, "SorvikStart", "SorvikStop"},
        {Status::Stunned, {0, 0, 0.6}, {255, 255, 0, 200}, "StunStart", "StunStop"},
        {Status::Slept, {0, 0, -0.6}, {255, 0, 255, 200}, "SleepStart", "SleepStop"},
    };
    for (const Case& c : cases) {
        auto a = Actor(100);
        const zarn::render::RGBA plain = Shown(a);
        const auto started = Watch(a->CID, c.start);
        const auto stopped = Watch(a->CID, c.stop);
        a->GetEffected().SetGradients(c.on);
        frames.Step();
        EXPECT_TRUE(a->GetEffected().Has(c.status)) << c.start;
        EXPECT_EQ(started->Values().size(), 1u) << c.start;
        EXPECT_TRUE(SamePixels(Shown(a), zarn::render::ApplyColor(c.color)(plain))) << c.start;
        a->GetEffected().SetGradients({});
        frames.Step();
        EXPECT_FALSE(a->GetEffected().Has(c.status)) << c.stop;
        EXPECT_EQ(stopped->Values().size(), 1u) << c.stop;
        EXPECT_TRUE(SamePixels(Shown(a), plain)) << c.stop;
    }
}

// Burning hurts at every frame, so it lands once per invulnerability: one
// step of damage per 100 ms however many frames pass.
TEST_F(EffectedFrameTest, BurningDealsOneStepPerInvulnerability) {
    auto a = Actor(10);
    a->GetEffected().SetGradients({-0.6, 0, 0});
    frames.Step();
    EXPECT_EQ(a->Health(), 9);
    frames.Step(4);
    EXPECT_EQ(a->Health(), 9);
    clock.Advance(100ms);
    frames.Step();
    EXPECT_EQ(a->Health(), 8);
    a->GetEffected().SetGradients({-1.2, 0, 0});
    clock.Advance(100ms);
    frames.Step(3);
    EXPECT_EQ(a->Health(), 6);
}

// While the world is held (the pause) statuses neither burn nor heal; they
// go on where they stood once it is free.
TEST_F(EffectedFrameTest, HeldWorldHoldsStatuses) {
    auto a = Actor(10);
    auto robot = TestDroid::Make(random);
    robot->SetHealth(5);
    robot->GetEffected().SetGradients({0, -0.6, 0});
    robot->GetEffected().Step();
    a->GetEffected().SetGradients({-1.2, 0, 0});
    zarn::event::AwaitApplied();
    class_::HoldWorld(true);
    for (int i = 0; i < 5; ++i) {
        clock.Advance(100ms);
        frames.Step();
    }
    class_::HoldWorld(false);
    EXPECT_EQ(a->Health(), 10);
    EXPECT_EQ(robot->Health(), 5);
    frames.Step();
    EXPECT_LT(a->Health(), 10);
    EXPECT_NE(robot->Health(), 5);
}

// An actor that burns down dies as if shot, once.
TEST_F(EffectedFrameTest, BurningDownKillsOnce) {
    const auto kills = CountKills();
    auto a = Actor(2);
    a->GetEffected().SetGradients({-1.2, 0, 0});
    frames.Step();
    EXPECT_EQ(a->Health(), 0);
    EXPECT_EQ(a->Deaths(), 1);
    for (int i = 0; i < 3; ++i) {
        clock.Advance(100ms);
        frames.Step();
    }
    EXPECT_EQ(a->Health(), 0);
    EXPECT_EQ(a->Deaths(), 1);
    EXPECT_EQ(kills->Values().size(), 1u);
}

// A sorviked robot regains 1 health a frame, up to its maximum when it has
// one. (Kept invulnerable, the chemical's own damage does not land.)
TEST_F(EffectedFrameTest, SorvikedRobotsHealEachFrame) {
    struct Case {
        int maxHealth;
        int after;
    };
    for (const Case c : {Case{7, 7}, Case{0, 9}, Case{20, 9}}) {
        auto robot = TestDroid::Make(random);
        robot->SetHealth(5);
        robot->SetMaxHealth(c.maxHealth);
        ASSERT_FALSE(robot->Hurt(0));
        robot->GetEffected().SetGradients({0, -0.6, 0});
        robot->GetEffected().Step();
        zarn::event::AwaitApplied();
        frames.Step(4);
        EXPECT_EQ(robot->Health(), c.after) << "max " << c.maxHealth;
    }
}

TEST_F(EffectedFrameTest, RobotsDoNotHealUnlessSorviked) {
    auto robot = TestDroid::Make(random);
    robot->SetHealth(5);
    zarn::event::AwaitApplied();
    frames.Step(3);
    EXPECT_EQ(robot->Health(), 5);
}

}  // namespace
}  // namespace characters::testing
