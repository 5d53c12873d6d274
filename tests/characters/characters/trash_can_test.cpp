#include "characters/trash_can.h"

#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "characters/robot_fixture.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "zarn/collision/tree.h"
#include "zarn/event/bus.h"
#include "zarn/render/reverting.h"

namespace characters::testing {
namespace {

using TrashcanTest = RobotTest;

constexpr double kX = 100;
constexpr double kY = 100;

struct Shot {
    double x, y, angle;
    zarn::event::CID owner;
};

// A sprayer that only notes its shots; its delay is long, so a trash can
// that waited for it would fire once.
struct ShotLog {
    std::mutex mutex;
    std::vector<Shot> shots;
    std::vector<Shot> Shots() {
        std::lock_guard lock(mutex);
        return shots;
    }
};
tools::firearms::Firearm Recorder(const std::shared_ptr<ShotLog>& log) {
    tools::firearms::Firearm f;
    f.Delay = 600;
    f.AmmoType = class_::LabelSorvik;
    f.fire = [log](tools::firearms::Firearm&, double x, double y, double angle, zarn::event::CID owner,
                   zarn::rng::Source&) {
        std::lock_guard lock(log->mutex);
        log->shots.push_back({x, y, angle, owner});
        return zarn::collision::Point{};
    };
    return f;
}

TEST_F(TrashcanTest, ANewTrashcanWandersWithItsNumbers) {
    auto can = MakeTrashcan(kX, kY);
    ASSERT_TRUE(can);
    EXPECT_EQ(can->State.load(), StateWander);
    EXPECT_EQ(can->DefWaitTime.load(), 5);
    EXPECT_EQ(can->DefWanderTime.load(), 60);
    EXPECT_DOUBLE_EQ(can->Speed.X(), 0.5);
    EXPECT_DOUBLE_EQ(can->Speed.Y(), 0.5);
    EXPECT_EQ(can->Health(), 200);
    EXPECT_EQ(can->MaxHealth(), 200);
    EXPECT_DOUBLE_EQ(can->HearingRadius.load(), 128);
    EXPECT_DOUBLE_EQ(can->GetMass(), 128);
    EXPECT_EQ(can->firearm.AmmoType, class_::LabelSorvik);
    EXPECT_TRUE(can->firearm.Range > 0);
    EXPECT_EQ(can->Animation(), "RT");
    EXPECT_EQ(can->Space.GetLabel(), class_::LabelTrashcan);
    auto probe = zarn::collision::NewLabeledSpace(kX + 4, kY - 10, 2, 2, class_::LabelSolid);
    EXPECT_EQ(zarn::collision::HitLabel(probe, class_::LabelTrashcan), can->Space);
    for (const auto& [name, picture] : can->GetEffected().Animation()->GetStates()) {
        EXPECT_TRUE(std::dynamic_pointer_cast<zarn::render::Reverting>(picture)) << name;
    }
    EXPECT_EQ(world->Count(), 1u);
}

// Within 32 pixels of the place where the player was noticed, with the
// player's body on the short ray toward it, the trash can engages; at 32
// pixels or more, or with the ray meeting nothing, it searches.
TEST_F(TrashcanTest, ItEngagesWithinReachOfThePlayerOnly) {
    struct Case {
        const char* what;
        int state;
        double targetX;
        double playerX;
        int after;
    };
    const Case cases[] = {
        {"31.9 px, player on the ray", StateAlertSearch, kX + 31.9, kX + 20, StateEngage},
        {"32 px, player on the ray", StateAlertSearch, kX + 32, kX + 20, StateAlertSearch},
        {"engaged, 32 px", StateEngage, kX + 32, kX + 20, StateAlertSearch},
        {"engaged, 20 px, player gone", StateEngage, kX + 20, kX + 200, StateAlertSearch},
        {"engaged, 31.9 px, player on the ray", StateEngage, kX + 31.9, kX + 20, StateEngage},
        {"wandering, 10 px", StateWander, kX + 10, kX + 5 + 16, StateWander},
        {"cautious, 10 px", StateCaution, kX + 10, kX + 5 + 16, StateCaution},
    };
    for (const Case& c : cases) {
        auto can = MakeTrashcan(kX, kY);
        ASSERT_TRUE(can);
        auto player = Player(c.playerX, kY);
        can->State = c.state;
        can->SetPlayerPos(c.targetX, kY);
        can->Look();
        EXPECT_EQ(can->State.load(), c.after) << c.what;
        NextCase();
    }
}

// Engaged, it sprays every logic frame however long the sprayer's delay.
TEST_F(TrashcanTest, AnEngagedTrashcanSpraysOnceEveryFrame) {
    auto can = MakeTrashcan(kX, kY);
    ASSERT_TRUE(can);
    auto log = std::make_shared<ShotLog>();
    can->firearm = Recorder(log);
    auto player = Player(kX + 20, kY);
    can->SetPlayerPos(kX + 28, kY);
    can->State = StateEngage;
    for (int f = 1; f <= 6; ++f) {
        frames.Step();
        EXPECT_EQ(log->Shots().size(), static_cast<std::size_t>(f));
        EXPECT_EQ(can->State.load(), StateEngage);
    }
    for (const Shot& s : log->Shots()) {
        EXPECT_DOUBLE_EQ(s.x, kX + 16);
        EXPECT_DOUBLE_EQ(s.y, kY);
        EXPECT_DOUBLE_EQ(s.angle, 0);
        EXPECT_EQ(s.owner, can->CID);
    }
}

// Its own sprayer puts a sorvik stream on the world heap each frame.
TEST_F(TrashcanTest, ItsSprayerStreamsTheSorvikChemical) {
    auto can = MakeTrashcan(kX, kY);
    ASSERT_TRUE(can);
    auto player = Player(kX + 20, kY);
    can->SetPlayerPos(kX + 28, kY);
    can->State = StateEngage;
    const std::size_t before = world->Count();
    frames.Step(3);
    EXPECT_GT(world->Count(), before);
    EXPECT_EQ(can->State.load(), StateEngage);
}

// The spray leaves from the muzzle of the facing that MoveDir gives and
// flies toward the player's position from there.
TEST_F(TrashcanTest, TheSprayLeavesTheMuzzleOfItsFacing) {
    struct Case {
        double mx, my;
        const char* facing;
        double ox, oy;
    };
    const Case cases[] = {
        {0, 1, "DN", 8, 4},   {0, -1, "UP", 8, 0},  {1, 0, "RT", 16, 0},
        {-1, 0, "LT", 0, 0},  {0, 0, "LT", 0, 0},  // no movement: the facing stays
    };
    auto can = MakeTrashcan(kX, kY);
    ASSERT_TRUE(can);
    auto log = std::make_shared<ShotLog>();
    can->firearm = Recorder(log);
    can->SetPlayerPos(kX + 20, kY + 10);
    for (const Case& c : cases) {
        can->MoveDir.SetPos(c.mx, c.my);
        can->ReactToPlayer();
        const Shot s = log->Shots().back();
        EXPECT_EQ(can->Dir(), c.facing);
        EXPECT_DOUBLE_EQ(s.x, kX + c.ox) << c.facing;
        EXPECT_DOUBLE_EQ(s.y, kY + c.oy) << c.facing;
        EXPECT_NEAR(s.angle, std::atan2(10 - c.oy, 20 - c.ox) * 180 / M_PI, 1e-9) << c.facing;
    }
}

TEST_F(TrashcanTest, FacingFollowsTheLargerAxisOfMovement) {
    struct Case {
        double mx, my;
        double delta;
        const char* facing;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, 1, "RT", "RT"},         {-0.0009, 0, 1, "RT", "RT"}, {0.0009, 0.0009, 1, "RT", "RT"},
        {0, 1, 1, "DN", "DN"},         {-1, 0.5, 1, "LT", "LT"},    {0.5, -0.5, 1, "UP", "UP"},
        {-0.5, 0.5, 1, "DN", "DN"},    {2, 1, 0, "RT", "DN"},       // Delta zero: the picture stays
        {0, -1, 0, "UP", "DN"},
    };
    auto can = MakeTrashcan(kX, kY);
    ASSERT_TRUE(can);
    for (const Case& c : cases) {
        can->MoveDir.SetPos(c.mx, c.my);
        can->Delta.SetPos(c.delta, 0);
        can->UpdateAnimation();
        EXPECT_EQ(can->Dir(), c.facing) << c.mx << ", " << c.my;
        EXPECT_EQ(can->Animation(), c.shown) << c.mx << ", " << c.my;
    }
}

// Each "Caution" that finds it not yet cautious adds 0.1 to each speed
// component, up to 1.5; being cautious already, or the all-clear, changes
// nothing.
TEST_F(TrashcanTest, CautionSpeedsItUpTo1_5AndTheAllClearNeverSlowsIt) {
    auto can = MakeTrashcan(kX, kY);
    ASSERT_TRUE(can);
    const double expected[] = {0.6, 0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.5, 1.5};
    for (const double speed : expected) {
        for (int again = 0; again < 2; ++again) {
            can->CID.Trigger("Caution");
            zarn::event::AwaitIdle();
            EXPECT_EQ(can->State.load(), StateCaution);
            EXPECT_NEAR(can->Speed.X(), speed, 1e-9);
            EXPECT_NEAR(can->Speed.Y(), speed, 1e-9);
        }
        can->CID.Trigger("AlertOff");
        zarn::event::AwaitIdle();
        EXPECT_EQ(can->State.load(), StateWander);
        EXPECT_NEAR(can->Speed.X(), speed, 1e-9);
    }
    EXPECT_LE(can->Speed.X(), 1.5);
}

TEST_F(TrashcanTest, StateChangesAndTheFlash) {
    struct Case {
        int from;
        void (Trashcan::*op)();
        int to;
    };
    const Case cases[] = {
        {StateWander, &Trashcan::SetAlert, StateAlertSearch},
        {StateEngage, &Trashcan::SetAlert, StateAlertSearch},
        {StateFlashed, &Trashcan::SetAlert, StateFlashed},
        {StateAlertSearch, &Trashcan::SetNormal, StateWander},
        {StateFlashed, &Trashcan::SetNormal, StateFlashed},
        {StateFlashed, &Trashcan::SetCaution, StateCaution},
        {StateAlertSearch, &Trashcan::HitPatrolPoint, StateWander},
        {StateWander, &Trashcan::HitPatrolPoint, StateWander},
        {StateCaution, &Trashcan::HitPatrolPoint, StateCaution},
        {StateEngage, &Trashcan::HitPatrolPoint, StateEngage},
    };
    auto can = MakeTrashcan(kX, kY);
    ASSERT_TRUE(can);
    for (const Case& c : cases) {
        can->State = c.from;
        ((*can).*c.op)();
        EXPECT_EQ(can->State.load(), c.to) << c.from;
    }
}

TEST_F(TrashcanTest, ResistanceByKind) {
    struct Case {
        class_::Label kind;
        int amount;
        int damage;
    };
    const Case cases[] = {
        {class_::LabelNormal, 10, 9}, {class_::LabelFire, 10, 3},    {class_::LabelWater, 10, 3},
        {class_::LabelOil, 10, 3},    {class_::LabelSleep, 10, 0},   {class_::LabelBind, 10, 0},
        {class_::LabelPierce, 10, 10}, {class_::LabelLaser, 10, 10}, {class_::LabelSorvik, 10, 10},
    };
    auto can = MakeTrashcan(kX, kY);
    ASSERT_TRUE(can);
    for (const Case& c : cases) {
        EXPECT_EQ(can->ApplyResistance({c.kind, c.amount}), c.damage) << c.kind;
    }
    can->CID.Trigger("onHit", class_::HitPayload{class_::LabelNormal, 10});
    zarn::event::AwaitIdle();
    EXPECT_EQ(can->Health(), 191);
}

// Over oil it asks the level to clear the cell under its position, and the
// oil neither slows it nor oils it.
TEST_F(TrashcanTest, OverOilItAsksForTheCellToBeClearedAndStaysDry) {
    auto places = Global("TilePlace");
    auto can = MakeTrashcan(kX + 0.2, kY + 0.2);
    ASSERT_TRUE(can);
    Box(kX, kY + 4, class_::LabelOil);
    // Cautious without a route: it stays where it is, over the puddle.
    can->State = StateCaution;
    can->Delta.SetPos(0.5, 0);
    frames.Step();
    // Slowed by its own friction only (oil would have left 0.415).
    EXPECT_NEAR(can->Delta.X(), 0.5 * 0.15, 1e-9);
    frames.Step(39);
    const auto seen = places->Values();
    ASSERT_EQ(seen.size(), 40u);
    for (const auto& p : seen) {
        EXPECT_EQ(std::any_cast<class_::TilePlacePayload>(p), (class_::TilePlacePayload{0, 100, 100}));
    }
    EXPECT_DOUBLE_EQ(can->GetEnvFriction(), 1);
    EXPECT_FALSE(can->GetEffected().Oiled());
    EXPECT_DOUBLE_EQ(can->GetEffected().GetGradients().oil, 0);
}

// A status tints every picture of it, and the tint comes off when the
// status ends.
TEST_F(TrashcanTest, AStatusTintComesOffWhenTheStatusEnds) {
    auto can = MakeTrashcan(kX, kY);
    ASSERT_TRUE(can);
    can->State = StateIdle;  // standing, so only the status step runs
    const auto states = can->GetEffected().Animation()->GetStates();
    can->GetEffected().SetGradients({0, -0.9, 0});
    frames.Step();
    ASSERT_TRUE(can->GetEffected().Sorviked());
    for (const auto& [name, picture] : states) {
        EXPECT_EQ(std::dynamic_pointer_cast<zarn::render::Reverting>(picture)->HistoryLen(), 2u) << name;
    }
    can->GetEffected().SetGradients({0, 0, 0});
    frames.Step();
    ASSERT_FALSE(can->GetEffected().Sorviked());
    for (const auto& [name, picture] : states) {
        EXPECT_EQ(std::dynamic_pointer_cast<zarn::render::Reverting>(picture)->HistoryLen(), 1u) << name;
    }
}

// Killed by many hits at once, it dies once, leaving no box in the tree, no
// entity on the bus and its position (which the map marker follows) off
// the map.
TEST_F(TrashcanTest, DestroyedOnceItLeavesNothingBehind) {
    auto kills = CountKills();
    auto noises = Global("Noise");
    auto can = MakeTrashcan(kX, kY);
    ASSERT_TRUE(can);
    const zarn::event::CID id = can->CID;
    const zarn::physics::Vector marker = zarn::physics::NewVector(0, 0).Attach(*can);
    // Whichever lands first kills: the rest meet its invulnerability or its
    // death.
    can->SetHealth(5);
    for (int i = 0; i < 8; ++i) {
        id.Trigger("onHit", class_::HitPayload{class_::LabelPierce, 100});
        id.Trigger("FragHit");
    }
    zarn::event::AwaitIdle();
    EXPECT_EQ(kills->Values().size(), 1u);
    ASSERT_EQ(noises->Values().size(), 1u);
    EXPECT_EQ(std::any_cast<class_::NoisePayload>(noises->Values()[0]), (class_::NoisePayload{kX, kY, 5}));
    EXPECT_FALSE(id.E());
    EXPECT_DOUBLE_EQ(marker.X(), -1000);
    EXPECT_DOUBLE_EQ(marker.Y(), -1000);
    EXPECT_EQ(can->R->GetLayer(), -1000);
    auto everywhere = zarn::collision::NewLabeledSpace(-2000, -2000, 4000, 4000, class_::LabelSolid);
    for (const auto& s : zarn::collision::Hits(everywhere)) EXPECT_NE(s.GetCID(), id);
    frames.Step(2);
    EXPECT_EQ(kills->Values().size(), 1u);
}

TEST_F(TrashcanTest, AFragHitTakesTen) {
    auto can = MakeTrashcan(kX, kY);
    ASSERT_TRUE(can);
    can->CID.Trigger("FragHit");
    zarn::event::AwaitIdle();
    EXPECT_EQ(can->Health(), 190);
}

}  // namespace
}  // namespace characters::testing
