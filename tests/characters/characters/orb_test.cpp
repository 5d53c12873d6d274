#include "characters/orb.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "characters/orb_laser.h"
#include "characters/orb_sweep.h"
#include "characters/robot_fixture.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "zarn/collision/tree.h"
#include "zarn/event/bus.h"
#include "zarn/physics/vector.h"
#include "zarn/render/reverting.h"

namespace characters::testing {
namespace {

using OrbTest = RobotTest;

constexpr double kX = 400;
constexpr double kY = 400;

// The still facing a sweep shows once its beam has turned onto the angle.
std::string FacingAfterTurn(double angle) {
    if (angle >= 45 && angle < 135) return "stillDN";
    if (angle >= 135 && angle < 225) return "stillLT";
    if (angle >= 225 && angle < 315) return "stillUP";
    return "stillRT";
}

TEST_F(OrbTest, ANewOrbHoversIdleWithItsNumbers) {
    auto orb = MakeOrb(kX, kY, StateIdle);
    ASSERT_TRUE(orb);
    EXPECT_EQ(orb->Health(), 60);
    EXPECT_EQ(orb->MaxHealth(), 60);
    EXPECT_DOUBLE_EQ(orb->GetMass(), 20);
    EXPECT_DOUBLE_EQ(orb->Speed.X(), 1.5);
    EXPECT_DOUBLE_EQ(orb->Speed.Y(), 1.5);
    EXPECT_EQ(orb->DefWaitTime.load(), 200);
    EXPECT_EQ(orb->DefWanderTime.load(), 20);
    EXPECT_EQ(orb->DefSwitchTime.load(), 3000);
    EXPECT_EQ(orb->AfterSwitchState.load(), StatePatrol);
    EXPECT_DOUBLE_EQ(orb->HearingRadius.load(), 0);
    EXPECT_DOUBLE_EQ(orb->sweepAngle.load(), -30);
    EXPECT_EQ(orb->Animation(), "stillRT");
    EXPECT_EQ(orb->Space.GetLabel(), class_::LabelOrb);
    EXPECT_EQ(orb->FootSpace.GetLabel(), class_::LabelOrbFoot);
    // The body box follows the position, in the tree.
    EXPECT_DOUBLE_EQ(orb->Space.GetX(), kX);
    EXPECT_DOUBLE_EQ(orb->Space.GetY(), kY - 16);
    auto probe = zarn::collision::NewLabeledSpace(kX + 4, kY - 10, 2, 2, class_::LabelSolid);
    EXPECT_EQ(zarn::collision::HitLabel(probe, class_::LabelOrb), orb->Space);
    // Every picture keeps a history, so tints come off again.
    for (const auto& [name, picture] : orb->Body()->GetStates()) {
        EXPECT_TRUE(std::dynamic_pointer_cast<zarn::render::Reverting>(picture)) << name;
    }
    EXPECT_EQ(world->Count(), 1u);
}

// 30 frames of pause facing right, 120 beams at 0, 3, ..., 357 degrees, one
// a frame, the still facing turning only where the beam reaches 45, 135,
// 225 and 315 degrees, and a last frame that returns to the patrol.
TEST_F(OrbTest, ASweepPausesThenTurnsOneBeamAFrameOnceAround) {
    auto orb = MakeOrb(kX, kY, StateSweep);
    ASSERT_TRUE(orb);
    for (int f = 1; f <= 30; ++f) {
        frames.Step();
        EXPECT_DOUBLE_EQ(orb->sweepAngle.load(), -30 + f);
        EXPECT_EQ(orb->Animation(), "stillRT") << f;
    }
    EXPECT_EQ(Lines().size(), 0u);

    for (int k = 0; k < 120; ++k) {
        const double a = 3.0 * k;
        frames.Step();
        ASSERT_EQ(Lines().size(), static_cast<std::size_t>(k + 1)) << a;
        EXPECT_DOUBLE_EQ(orb->sweepAngle.load(), a + 3);
        EXPECT_EQ(orb->Animation(), FacingAfterTurn(a + 3)) << a;
        EXPECT_EQ(orb->State.load(), StateSweep);

        // With nothing to meet, every beam ends at its range, not at the
        // world's origin far away.
        const auto beam = Lines().back();
        const auto from = OrbBeamOrigin(kX, kY, 16, a);
        const double toX = from.X() + OrbBeamRange * std::cos(a * M_PI / 180);
        const double toY = from.Y() + OrbBeamRange * std::sin(a * M_PI / 180);
        EXPECT_NEAR(beam->GetX(), std::min(from.X(), toX), 1) << a;
        EXPECT_NEAR(beam->GetY(), std::min(from.Y(), toY), 1) << a;
        const auto dims = beam->GetDims();
        EXPECT_LE(std::hypot(dims.w, dims.h), OrbBeamRange + 2) << a;
        EXPECT_EQ(beam->GetLayer(), static_cast<int>(kY - 1) + 48);
    }

    frames.Step();
    EXPECT_EQ(orb->State.load(), StatePatrol);
    EXPECT_DOUBLE_EQ(orb->sweepAngle.load(), -30);
    EXPECT_EQ(Lines().size(), 120u);
}

// The beam is gone 150 ms after it was drawn.
TEST_F(OrbTest, ABeamShowsFor150Milliseconds) {
    auto orb = MakeOrb(kX, kY, StateSweep);
    ASSERT_TRUE(orb);
    orb->sweepAngle = 0;
    frames.Step();
    ASSERT_EQ(Lines().size(), 1u);
    clock.Advance(std::chrono::milliseconds(149));
    EXPECT_NE(Lines()[0]->GetLayer(), -1000);
    clock.Advance(std::chrono::milliseconds(1));
    EXPECT_EQ(Lines()[0]->GetLayer(), -1000);
}

// A patrol that reaches its point starts the sweep with the pause.
TEST_F(OrbTest, ReachingAPatrolPointStartsTheSweep) {
    auto orb = MakeOrb(32, 32, StatePatrol);
    ASSERT_TRUE(orb);
    orb->SetRoute({{5, 2}}, OpenFloor());
    for (int f = 0; f < 200 && orb->State.load() != StateSweep; ++f) frames.Step();
    ASSERT_EQ(orb->State.load(), StateSweep);
    EXPECT_NEAR(orb->X(), 80, 2);
    EXPECT_NEAR(orb->Y(), 32, 2);
    frames.Step();
    EXPECT_DOUBLE_EQ(orb->sweepAngle.load(), -29);
    EXPECT_EQ(orb->Animation(), "stillRT");
}

// The beam that meets the player takes the centre of its box as the
// player's position, raises "Alert" there and engages; walls and fire
// puddles stop the beam, smoke does not.
TEST_F(OrbTest, TheBeamFindsThePlayerUnlessAWallOrFireStandsBetween) {
    struct Case {
        const char* between;
        class_::Label label;
        bool engages;
    };
    const Case cases[] = {
        {"nothing", class_::LabelUnassigned, true},
        {"wall", class_::LabelSolid, false},
        {"fire", class_::LabelFire, false},
        {"smoke", class_::LabelSmoke, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.between);
        auto alerts = Global("Alert");
        auto orb = MakeOrb(kX, kY, StateSweep);
        ASSERT_TRUE(orb);
        auto player = Player(kX + 100, kY);
        zarn::collision::Space between;
        if (c.label != class_::LabelUnassigned) between = Box(kX + 50, kY - 16, c.label, 16, 32);
        orb->sweepAngle = 0;
        frames.Step();
        if (c.engages) {
            EXPECT_EQ(orb->State.load(), StateEngage);
            EXPECT_EQ(orb->PlayerPos(), (std::pair<double, double>{kX + 108, kY}));
            ASSERT_EQ(alerts->Values().size(), 1u);
            EXPECT_EQ(std::any_cast<class_::AlertPayload>(alerts->Values()[0]),
                      (class_::AlertPayload{kX + 108, kY}));
            // The beam ends on the player.
            EXPECT_NEAR(Lines().back()->GetDims().w, kX + 100 - OrbBeamOrigin(kX, kY, 16, 0).X(), 1);
        } else {
            EXPECT_EQ(orb->State.load(), StateSweep);
            EXPECT_TRUE(alerts->Values().empty());
            EXPECT_NEAR(Lines().back()->GetDims().w, kX + 50 - OrbBeamOrigin(kX, kY, 16, 0).X(), 1);
        }
        NextCase();
    }
}

TEST_F(OrbTest, LaserAimOpensTheConeFromTheAimBelow135AndAroundItAbove) {
    struct Case {
        double direction;
        double first;
    };
    // From the orb's middle column (8) and 8 below its position.
    const Case cases[] = {{0, 0}, {45, 45}, {90, 90}, {134, 134}, {150, 130}, {180, 160}, {270, 250}, {300, 280}};
    for (const Case& c : cases) {
        const double r = c.direction * M_PI / 180;
        EXPECT_NEAR(OrbLaserAim(0, 0, 16, 8 + 100 * std::cos(r), 8 + 100 * std::sin(r)), c.first, 1e-9)
            << c.direction;
    }
}

// Wherever the player stands in the open within the laser's reach, right
// beside the orb included, one of the cone's rays meets it. Aimed from the
// orb's left edge turned back by half a body (dx = PlayerX - x + W / 2),
// the cone swung away from a player standing at the orb's left side and
// missed it from 16 to 25 pixels left of the orb.
TEST_F(OrbTest, TheLaserMeetsThePlayerAllAroundTheOrb) {
    struct Case {
        double dx;
        double dy;
    };
    const Case cases[] = {
        {-18, -2}, {-18, 6},  {-20, -10}, {-22, 2},  {-25, -6}, {-16, 8},  // right beside it on the left
        {18, 0},   {0, 34},   {0, -34},   {-18, 34}, {18, -34}, {-18, -34}, {18, 34},
        {120, 0},  {-120, 0}, {0, 150},   {0, -150}, {-90, 90}, {90, -90}, {-150, -150}, {150, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << ", " << c.dy);
        auto orb = MakeOrb(kX, kY, StateEngage);
        ASSERT_TRUE(orb);
        auto player = Player(kX + c.dx, kY + c.dy);
        orb->SetPlayerPos(kX + c.dx + 8, kY + c.dy);
        frames.Step();
        ASSERT_EQ(player.hits->Values().size(), 1u);
        EXPECT_EQ(player.hits->Values()[0], (class_::HitPayload{class_::LabelLaser, 1}));
        EXPECT_EQ(orb->State.load(), StateEngage);
        NextCase();
    }
}

// An engaged orb burns the player once a frame however many of its rays
// meet it, raising "Alert" and showing its laser each time.
TEST_F(OrbTest, TheLaserHitsThePlayerOnceEveryFrame) {
    auto alerts = Global("Alert");
    auto orb = MakeOrb(kX, kY, StateEngage);
    ASSERT_TRUE(orb);
    auto player = Player(kX + 40, kY);
    orb->SetPlayerPos(kX + 48, kY);
    for (int f = 1; f <= 5; ++f) {
        frames.Step();
        EXPECT_EQ(player.hits->Values().size(), static_cast<std::size_t>(f));
        EXPECT_EQ(alerts->Values().size(), static_cast<std::size_t>(f));
        EXPECT_EQ(Lines().size(), static_cast<std::size_t>(f));
    }
    for (const auto& hit : player.hits->Values()) EXPECT_EQ(hit, (class_::HitPayload{class_::LabelLaser, 1}));
    // The laser runs from beside the eye to the player's centre.
    const auto laser = Lines().back();
    EXPECT_NEAR(laser->GetX(), kX + 8 + 6, 1);
    EXPECT_NEAR(laser->GetY(), kY - 5, 1);
    EXPECT_NEAR(laser->GetDims().w, 48 - 14, 1);
    EXPECT_EQ(orb->Animation(), "stillRT");
}

// Walls, fire and smoke all stop the laser: the orb loses the player and
// sweeps again from 0 degrees on the next frame, without the pause.
TEST_F(OrbTest, LosingThePlayerBehindWallFireOrSmokeSweepsAgainAtOnce) {
    for (const class_::Label label : {class_::LabelSolid, class_::LabelFire, class_::LabelSmoke}) {
        SCOPED_TRACE(label);
        auto orb = MakeOrb(kX, kY, StateEngage);
        ASSERT_TRUE(orb);
        auto player = Player(kX + 100, kY);
        auto cover = Box(kX + 50, kY - 48, label, 16, 96);
        orb->SetPlayerPos(kX + 108, kY);
        frames.Step();
        EXPECT_TRUE(player.hits->Values().empty());
        EXPECT_EQ(orb->State.load(), StateSweep);
        EXPECT_DOUBLE_EQ(orb->sweepAngle.load(), 0);
        EXPECT_EQ(Lines().size(), 0u);
        frames.Step();
        EXPECT_DOUBLE_EQ(orb->sweepAngle.load(), 3);
        EXPECT_EQ(Lines().size(), 1u);
        NextCase();
    }
}

TEST_F(OrbTest, StillFacingFollowsTheQuarterOfTheAngle) {
    struct Case {
        double angle;
        const char* shown;
    };
    const Case cases[] = {{0, "stillRT"},   {44.9, "stillRT"}, {45, "stillDN"},  {134.9, "stillDN"},
                          {135, "stillLT"}, {225, "stillUP"},  {315, "stillRT"}, {-90, "stillUP"},
                          {-1, "stillRT"},  {359.9, "stillRT"}};
    auto orb = MakeOrb(kX, kY, StateIdle);
    ASSERT_TRUE(orb);
    for (const Case& c : cases) {
        orb->SetAnimation("hoverLT");
        orb->UpdateDirection(c.angle);
        EXPECT_EQ(orb->Animation(), c.shown) << c.angle;
        EXPECT_EQ(orb->Dir(), "RT");
    }
    orb->SetAnimation("hoverLT");
    orb->UpdateDirection(360);
    EXPECT_EQ(orb->Animation(), "hoverLT");
}

// Moving, the orb shows "hover" and its way only when the way changes: a
// "still" picture stays up while it moves off the way it faced.
TEST_F(OrbTest, HoverShowsOnlyWhenTheWayOfMovingChanges) {
    auto orb = MakeOrb(kX, kY, StateIdle);
    ASSERT_TRUE(orb);
    struct Case {
        double mx, my;
        const char* shown;
    };
    const Case cases[] = {
        {1, 0, "stillUP"},       // already facing right: no change
        {0, 1, "hoverDN"},       {-1, 0.5, "hoverLT"}, {0.0005, -0.0005, "hoverLT"},
        {0.5, -0.5, "hoverUP"},  // equal: the vertical rule
        {2, 1, "hoverRT"},
    };
    orb->SetAnimation("stillUP");
    for (const Case& c : cases) {
        orb->MoveDir.SetPos(c.mx, c.my);
        orb->Look();
        EXPECT_EQ(orb->Animation(), c.shown) << c.mx << ", " << c.my;
    }
}

TEST_F(OrbTest, AlertCautionAndAllClearSetStateSpeedAndWait) {
    struct Case {
        int from;
        void (Orb::*op)();
        int to;
        double speed;
        int wait;
    };
    const Case cases[] = {
        {StatePatrol, &Orb::SetAlert, StateAlertSearch, 2.5, 50},
        {StateSweep, &Orb::SetAlert, StateAlertSearch, 2.5, 50},
        {StateEngage, &Orb::SetAlert, StateEngage, 2.5, 50},
        {StateWander, &Orb::SetCaution, StateAlertSearch, 2.5, 50},
        {StateEngage, &Orb::SetCaution, StateEngage, 2.5, 50},
        {StateEngage, &Orb::SetNormal, StatePatrol, 1.5, 200},
        {StateAlertSearch, &Orb::SetNormal, StatePatrol, 1.5, 200},
    };
    for (const Case& c : cases) {
        auto orb = MakeOrb(kX, kY, c.from);
        ASSERT_TRUE(orb);
        orb->SwitchTime = 7;
        orb->sweepAngle = 96;
        ((*orb).*c.op)();
        EXPECT_EQ(orb->State.load(), c.to) << c.from;
        EXPECT_DOUBLE_EQ(orb->Speed.X(), c.speed);
        EXPECT_DOUBLE_EQ(orb->Speed.Y(), c.speed);
        EXPECT_EQ(orb->DefWaitTime.load(), c.wait);
        EXPECT_EQ(orb->SwitchTime.load(), c.op == &Orb::SetCaution ? 3000 : 7);
        // An interrupted sweep goes on from where it stopped.
        EXPECT_DOUBLE_EQ(orb->sweepAngle.load(), 96);
    }
}

TEST_F(OrbTest, ResistanceByKind) {
    struct Case {
        class_::Label kind;
        int amount;
        int damage;
    };
    const Case cases[] = {
        {class_::LabelNormal, 9, 6}, {class_::LabelNormal, 10, 7}, {class_::LabelLaser, 1, 1},
        {class_::LabelLaser, 10, 6}, {class_::LabelWater, 10, 3},  {class_::LabelOil, 10, 3},
        {class_::LabelFire, 10, 3},  {class_::LabelSleep, 50, 0},  {class_::LabelBind, 50, 0},
        {class_::LabelKnife, 7, 7},  {class_::LabelPierce, 7, 7},  {class_::LabelSorvik, 12, 12},
    };
    auto orb = MakeOrb(kX, kY, StateIdle);
    ASSERT_TRUE(orb);
    for (const Case& c : cases) {
        EXPECT_EQ(orb->ApplyResistance({c.kind, c.amount}), c.damage) << c.kind << " " << c.amount;
    }
    // Through "onHit": a normal round of 9 takes 6 of its 60.
    orb->CID.Trigger("onHit", class_::HitPayload{class_::LabelNormal, 9});
    zarn::event::AwaitIdle();
    EXPECT_EQ(orb->Health(), 54);
}

// The orb floats over oil: its ground friction never changes, and it
// slows by its own friction alone.
TEST_F(OrbTest, OilUnderTheOrbLeavesItsFrictionAlone) {
    auto orb = MakeOrb(kX, kY, StateSweep);
    ASSERT_TRUE(orb);
    Box(kX, kY, class_::LabelOil);
    frames.Step(3);
    EXPECT_DOUBLE_EQ(orb->GetEnvFriction(), 1);
    orb->SetEnvFriction(0.2);
    EXPECT_DOUBLE_EQ(orb->GetEnvFriction(), 1);
}

// Lethal hits from many tasks at once, a frag among them, end the orb once:
// an explosion's noise of 5 at its place, one kill counted, nothing of it
// left in the tree, on the bus or on the map, and no pickup.
TEST_F(OrbTest, DestroyedOnceItExplodesAndLeavesNothing) {
    auto kills = CountKills();
    auto noises = Global("Noise");
    auto orb = MakeOrb(kX, kY, StatePatrol);
    ASSERT_TRUE(orb);
    const zarn::event::CID id = orb->CID;
    // Whichever lands first kills: the rest meet its invulnerability or its
    // death.
    orb->SetHealth(5);
    for (int i = 0; i < 8; ++i) {
        id.Trigger("onHit", class_::HitPayload{class_::LabelPierce, 100});
        id.Trigger("FragHit");
    }
    zarn::event::AwaitIdle();
    EXPECT_EQ(kills->Values().size(), 1u);
    ASSERT_EQ(noises->Values().size(), 1u);
    EXPECT_EQ(std::any_cast<class_::NoisePayload>(noises->Values()[0]), (class_::NoisePayload{kX, kY, 5}));
    EXPECT_FALSE(id.E());
    EXPECT_DOUBLE_EQ(orb->X(), -1000);
    EXPECT_DOUBLE_EQ(orb->Y(), -1000);
    EXPECT_EQ(orb->R->GetLayer(), -1000);
    auto everywhere = zarn::collision::NewLabeledSpace(-2000, -2000, 4000, 4000, class_::LabelSolid);
    for (const auto& s : zarn::collision::Hits(everywhere)) EXPECT_NE(s.GetCID(), id);
    frames.Step(3);
    EXPECT_EQ(kills->Values().size(), 1u);

    // A frame step that was under way when it died moves it no more, and
    // takes the picture off again where a step before put it back (the
    // patrol's snap onto a tile corner moves the picture too).
    orb->ShiftVector(zarn::physics::NewVector(2, 0));
    orb->Delta.SetPos(1, 1);
    orb->ShiftDelta();
    EXPECT_EQ(orb->R->GetLayer(), -1000);
    EXPECT_DOUBLE_EQ(orb->Y(), -1000);
}

// Burning to death in its own status step while its brain moves it in the
// same frame, it dies once and its picture stays off.
TEST_F(OrbTest, BurnedToDeathWhileMovingItIsGoneForGood) {
    auto kills = CountKills();
    auto orb = MakeOrb(kX, kY, StateSweep);
    ASSERT_TRUE(orb);
    orb->SetHealth(1);
    orb->GetEffected().SetGradients({-0.9, 0, 0});
    orb->Delta.SetPos(3, 0);
    frames.Step(3);
    EXPECT_EQ(kills->Values().size(), 1u);
    EXPECT_EQ(orb->R->GetLayer(), -1000);
    EXPECT_FALSE(orb->CID.E());
}

TEST_F(OrbTest, AFragHitTakesFive) {
    auto orb = MakeOrb(kX, kY, StateIdle);
    ASSERT_TRUE(orb);
    orb->CID.Trigger("FragHit");
    zarn::event::AwaitIdle();
    EXPECT_EQ(orb->Health(), 55);
}

TEST_F(OrbTest, AStatusTintComesOffWhenTheStatusEnds) {
    auto orb = MakeOrb(kX, kY, StateIdle);
    ASSERT_TRUE(orb);
    auto shown = std::dynamic_pointer_cast<zarn::render::Reverting>(orb->Body()->Sub("stillRT"));
    ASSERT_TRUE(shown);
    orb->GetEffected().SetGradients({0.9, 0, 0});
    frames.Step();
    ASSERT_TRUE(orb->GetEffected().Wet());
    EXPECT_EQ(shown->HistoryLen(), 2u);
    orb->GetEffected().SetGradients({0, 0, 0});
    frames.Step();
    EXPECT_FALSE(orb->GetEffected().Wet());
    EXPECT_EQ(shown->HistoryLen(), 1u);
}

}  // namespace
}  // namespace characters::testing
