#include "characters/goon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "characters/goon_fixture.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "support/output_path.h"
#include "zarn/render/png_encode.h"
#include "zarn/render/resample_mods.h"

namespace characters::testing {
namespace {

using namespace std::chrono_literals;

// What each state change does, and the states that refuse it.
TEST_F(GoonTest, StateChangesAndTheStatesThatRefuseThem) {
    enum Op { Alert, Caution, Normal };
    struct Case {
        Op op;
        int from;
        std::vector<int> to;  // any of these
        int defWait;
        double speed;
        int switchTime;
        std::string stand;
    };
    const std::vector<Case> cases{
        {Alert, StatePatrol, {StateAlertSearch}, 20, 2, -1, "rifle"},
        {Alert, StateCaution, {StateAlertSearch}, 20, 2, -1, "rifle"},
        {Alert, StateIdle, {StateIdle}, 50, 1, 1500, "stand"},
        {Alert, StateNoSight, {StateNoSight}, 50, 1, 1500, "stand"},
        {Alert, StateFlashed, {StateFlashed}, 50, 1, 1500, "stand"},
        {Alert, StateRaiseAlarm, {StateRaiseAlarm}, 50, 1, 1500, "stand"},
        {Alert, StateEngage, {StateEngage}, 50, 1, 1500, "stand"},
        {Caution, StateAlertSearch, {StateCaution}, 30, 1, 700, "stand"},
        {Caution, StateFlashed, {StateFlashed}, 50, 1, 1500, "stand"},
        {Normal, StateCaution, {StateWander, StatePatrol}, 50, 1, 1500, "stand"},
        {Normal, StateFlashed, {StateFlashed}, 50, 1, 1500, "stand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.op) + " from " + std::to_string(c.from));
        const auto g = Guard(100, 100, "RT", c.from);
        ASSERT_NE(g, nullptr);
        g->SetRoute({{2, 2}}, std::make_shared<const structure::Grid>(16, std::vector<int>(16, 0)));
        g->DefSwitchTime = c.op == Caution && c.to[0] == StateCaution ? 700 : 1500;
        switch (c.op) {
            case Alert: g->SetAlert(); break;
            case Caution: g->SetCaution(); break;
            case Normal: g->SetNormal(); break;
        }
        EXPECT_NE(std::find(c.to.begin(), c.to.end(), g->State.load()), c.to.end()) << g->State.load();
        EXPECT_EQ(g->DefWaitTime.load(), c.defWait);
        EXPECT_EQ(g->Speed.X(), c.speed);
        EXPECT_EQ(g->Speed.Y(), c.speed);
        EXPECT_EQ(g->SwitchTime.load(), c.switchTime);
        EXPECT_EQ(g->StandAnim(), c.stand);
    }
}

// The end of a search's path sends an alert-searching guard wandering and
// leaves every other state alone.
TEST_F(GoonTest, EndOfPathEndsOnlyTheSearch) {
    for (const int from : {StateAlertSearch, StatePatrol, StateCaution, StateEngage}) {
        const auto g = Guard(100, 100, "RT", from);
        ASSERT_NE(g, nullptr);
        g->HitPatrolPoint();
        EXPECT_EQ(g->State.load(), from == StateAlertSearch ? StateWander : from);
    }
}

// A flash blinds for 7 seconds from the first flash: a second one does not
// lengthen it, alerts are ignored meanwhile, a noise still sends the guard
// searching, and when the time is up it wanders whatever it was doing.
TEST_F(GoonTest, FlashBlindsForSevenSecondsFromTheFirstFlash) {
    const auto g = Guard(100, 100, "RT", StateEngage);
    ASSERT_NE(g, nullptr);
    g->CID.Trigger("FlashHit");
    zarn::event::AwaitIdle();
    EXPECT_EQ(g->State.load(), StateFlashed);
    clock.Advance(5s);
    g->CID.Trigger("FlashHit");
    zarn::event::AwaitIdle();
    g->SetAlert();
    EXPECT_EQ(g->State.load(), StateFlashed);
    g->SearchAt(10, 10);
    EXPECT_EQ(g->State.load(), StateAlertSearch);
    clock.Advance(1999ms);
    EXPECT_EQ(g->State.load(), StateAlertSearch);
    clock.Advance(1ms);
    EXPECT_EQ(g->State.load(), StateWander);
    g->State = StatePatrol;
    clock.Advance(5s);
    EXPECT_EQ(g->State.load(), StatePatrol) << "the second flash started no timer";
}

// Bind and sleep hits do no harm and offer their status: a bind hit a tenth
// of its amount, a sleep hit all of it; other kinds do their amount.
TEST_F(GoonTest, BindAndSleepHitsOfferTheirStatusInsteadOfDamage) {
    struct Case {
        class_::Label kind;
        int amount;
        int damage;
        // The stun gradient's step per offer taken.
        double step;
    };
    const std::vector<Case> cases{
        {class_::LabelBind, 10, 0, 1.0 / 10000},
        {class_::LabelSleep, 10, 0, -10.0 / 10000},
        {class_::LabelNormal, 10, 10, 0},
        {class_::LabelFire, 7, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto g = Guard(100, 100, "RT", StatePatrol);
        ASSERT_NE(g, nullptr);
        int damage = 0;
        constexpr int kOffers = 200;
        for (int i = 0; i < kOffers; ++i) damage += g->ApplyResistance({c.kind, c.amount});
        EXPECT_EQ(damage, kOffers * c.damage);
        const double stun = g->GetEffected().GetGradients().stun;
        if (c.step == 0) {
            EXPECT_EQ(stun, 0);
            continue;
        }
        const double taken = stun / c.step;
        EXPECT_NEAR(taken, std::round(taken), 1e-6);
        EXPECT_GE(std::round(taken), 1);
    }
}

// A sleeping guard's stun is shaken by a fifth by each hurt, before the
// damage.
TEST_F(GoonTest, HurtingASleeperBringsItCloserToWaking) {
    const auto g = Guard(100, 100, "RT", StatePatrol);
    ASSERT_NE(g, nullptr);
    g->GetEffected().SetGradients({0, 0, -0.9});
    g->GetEffected().Step();
    ASSERT_TRUE(g->GetEffected().Slept());
    const double before = g->GetEffected().GetGradients().stun;
    EXPECT_FALSE(g->Hurt(3));
    EXPECT_DOUBLE_EQ(g->GetEffected().GetGradients().stun, before * 0.8);
    EXPECT_EQ(g->Health(), 67);
}

// The facing follows the larger component of the last step (vertical on a
// tie); components within 0.001 of zero keep it, and the walking pose
// changes only with the facing.
TEST_F(GoonTest, FacingFollowsTheLastStep) {
    struct Case {
        double mx, my;
        std::string before, after, pose;
    };
    const std::vector<Case> cases{
        {1, 0, "UP", "RT", "walkRT"},        {-1, 0.5, "UP", "LT", "walkLT"},   {1, 1, "RT", "DN", "walkDN"},
        {-1, -1, "RT", "UP", "walkUP"},      {0.0005, 0, "UP", "UP", "standUP"}, {0, -0.0005, "DN", "DN", "standDN"},
        {1, 0, "RT", "RT", "standRT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mx) + ", " + std::to_string(c.my));
        const auto g = Guard(100, 100, c.before, StatePatrol);
        ASSERT_NE(g, nullptr);
        (void)g->GetEffected().Animation()->Set("stand" + c.before);
        g->MoveDir.SetPos(c.mx, c.my);
        g->UpdateAnimation();
        EXPECT_EQ(g->Dir(), c.after);
        EXPECT_EQ(g->GetEffected().Animation()->Get(), c.pose);
    }
}

// Engaged, the guard fires on every call; a shot into another enemy makes
// it hold fire for exactly one second.
TEST_F(GoonTest, HoldsFireOneSecondAfterHittingAnotherEnemy) {
    const auto noises = Global("Noise");
    const auto g = Guard(100, 100, "RT", StateEngage);
    ASSERT_NE(g, nullptr);
    g->SetPlayerPos(300, 100);
    const auto shots = [&] {
        zarn::event::AwaitIdle();
        return noises->Values().size();
    };
    g->ReactToPlayer();
    g->ReactToPlayer();
    EXPECT_EQ(shots(), 2u) << "nothing in the way: every call fires";

    Box(130, 40, 40, 120, class_::LabelTrashcan);
    g->ReactToPlayer();
    EXPECT_EQ(shots(), 3u);
    g->ReactToPlayer();
    clock.Advance(999ms);
    g->ReactToPlayer();
    EXPECT_EQ(shots(), 3u);
    clock.Advance(1ms);
    g->ReactToPlayer();
    EXPECT_EQ(shots(), 4u);
    EXPECT_EQ(g->GetEffected().Animation()->Get(), "standRT");
}

// Every pose in every facing, four frames 125 ms apart; a row of the
// infra-red silhouette; and a row of the first 32 frames of the death fade,
// one every two frames.
// Written, four times enlarged, to the build folder for looking at.
TEST_F(GoonTest, ContactSheetOfPosesSilhouetteAndFade) {
    const std::vector<std::string> facings{"RT", "LT", "DN", "UP"};
    const std::vector<std::string> poses{"stand", "walk", "pistol", "rifle"};
    constexpr int kW = 24;
    constexpr int kH = 36;
    constexpr int kFrames = 4;
    const auto g = Guard(100, 100, "RT", StatePatrol);
    ASSERT_NE(g, nullptr);
    const auto body = g->GetEffected().Animation();
    const auto overlay = std::dynamic_pointer_cast<zarn::render::Compound>(g->Overlay());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(body->GetStates().size(), 16u);

    zarn::render::RGBA sheet(16 * kW, 6 * kH);
    sheet.Fill({200, 200, 210, 255});
    const auto drawAt = [&](zarn::render::Compound& c, const std::string& name, int col, int row) {
        ASSERT_TRUE(c.Set(name)) << name;
        const auto v = c.Vec();
        c.SetVec(zarn::physics::NewVector(col * kW + 4, row * kH + 2));
        c.Draw(sheet);
        c.SetVec(v);
    };
    for (int frame = 0; frame < kFrames; ++frame) {
        for (std::size_t row = 0; row < poses.size(); ++row) {
            for (std::size_t f = 0; f < facings.size(); ++f) {
                drawAt(*body, poses[row] + facings[f], static_cast<int>(f) * kFrames + frame, static_cast<int>(row));
            }
        }
        for (std::size_t f = 0; f < facings.size(); ++f) {
            drawAt(*overlay, "walk" + facings[f], static_cast<int>(f) * kFrames + frame, 4);
        }
        clock.Advance(126ms);
    }
    (void)body->Set("standDN");
    g->CID.Trigger("onHit", class_::HitPayload{class_::LabelNormal, 70});
    zarn::event::AwaitIdle();
    for (int col = 0; col < 16; ++col) {
        drawAt(*body, "standDN", col, 5);
        frames.Step(2);
    }
    auto big = zarn::render::Scale(4, 4)(sheet);
    const auto written = zarn::render::WritePNG(zarn::testsupport::OutputPath("goon_contact_sheet.png"), big);
    EXPECT_TRUE(written) << written.error().Message();
}

}  // namespace
}  // namespace characters::testing
