#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <utility>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "characters/goon.h"
#include "characters/goon_aim.h"
#include "characters/goon_fixture.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "effects/thrown.h"
#include "zarn/collision/tree.h"
#include "zarn/event/entity.h"
#include "zarn/event/payload.h"

namespace characters::testing {
namespace {

using namespace std::chrono_literals;

constexpr double kGX = 200;
constexpr double kGY = 200;

// The axis a facing looks along, and where its cones start along it.
struct Facing {
    std::string dir;
    double ux, uy;
    // The cone origins' coordinate along the axis.
    double origin;
};
const std::vector<Facing> kFacings{
    {"RT", 1, 0, kGX + 10}, {"DN", 0, 1, kGY + 2}, {"LT", -1, 0, kGX + 6}, {"UP", 0, -1, kGY - 2}};

// A box of w x h centred on the facing's centre line whose near side lies
// `near` pixels ahead of the cone origins.
zarn::collision::Space Ahead(const Facing& f, double near, double w, double h, class_::Label label) {
    double x = 0;
    double y = 0;
    if (f.ux > 0) x = f.origin + near;
    if (f.ux < 0) x = f.origin - near - w;
    if (f.uy > 0) y = f.origin + near;
    if (f.uy < 0) y = f.origin - near - h;
    if (f.ux == 0) x = kGX + 8 - w / 2;
    if (f.uy == 0) y = kGY - h / 2;
    auto s = zarn::collision::NewLabeledSpace(x, y, w, h, label);
    zarn::collision::Add(s);
    return s;
}

// A player ahead at each facing: seen within range, not from 110 pixels
// on, nor behind a wall or inside smoke. Seen, the guard notes the player's
// box centre plus (2, 8) and pauses DefWaitTime / 8 frames before the alarm.
TEST_F(GoonTest, SightTableOverEveryFacing) {
    struct Case {
        std::string name;
        double playerNear;
        bool wall;
        bool smoke;
        bool seen;
    };
    const std::vector<Case> cases{
        {"close", 75, false, false, true},      {"far inside range", 100, false, false, true},
        {"at range", 110, false, false, false}, {"beyond range", 130, false, false, false},
        {"behind a wall", 75, true, false, false}, {"behind smoke", 75, false, true, false},
    };
    for (const Facing& f : kFacings) {
        for (const Case& c : cases) {
            SCOPED_TRACE(f.dir + " " + c.name);
            zarn::collision::Clear();
            const auto g = Guard(kGX, kGY, f.dir, StatePatrol);
            ASSERT_NE(g, nullptr);
            const auto player = Ahead(f, c.playerNear, 16, 32, class_::LabelPlayer);
            if (c.wall) Ahead(f, 30, f.ux == 0 ? 200 : 4, f.ux == 0 ? 4 : 200, class_::LabelSolid);
            if (c.smoke) Ahead(f, 10, 60, 60, class_::LabelSmoke);

            g->Look();
            if (!c.seen) {
                EXPECT_EQ(g->State.load(), StatePatrol);
                EXPECT_EQ(g->PlayerPos(), std::make_pair(-1.0, -1.0));
                continue;
            }
            EXPECT_EQ(g->State.load(), StateWait);
            EXPECT_EQ(g->WaitTime.load(), 50 / 8);
            EXPECT_EQ(g->AfterWaitState.load(), StateRaiseAlarm);
            const auto [px, py] = g->PlayerPos();
            EXPECT_DOUBLE_EQ(px, player.GetX() + 8 + 2);
            EXPECT_DOUBLE_EQ(py, player.GetY() + 16 + 8);
        }
    }
}

// Both cones together cover the quarter centred on the facing: a player
// 45 degrees either side is at the edge and still seen.
TEST_F(GoonTest, ConesReachBothEdgesOfTheQuarter) {
    for (const double side : {-1.0, 1.0}) {
        SCOPED_TRACE(side);
        zarn::collision::Clear();
        const auto g = Guard(kGX, kGY, "RT", StatePatrol);
        ASSERT_NE(g, nullptr);
        // A pixel 100 pixels along the diagonal from the cone origin on that
        // side: a ray even one degree short passes it by.
        const double along = 100 / std::sqrt(2.0);
        const double ox = kGX + 10;
        const double oy = kGY + 2 * side;
        Box(ox + along - 0.5, oy + side * along - 0.5, 1, 1, class_::LabelPlayer);
        g->Look();
        EXPECT_EQ(g->State.load(), StateWait);
    }
}

// Seen from patrol, the guard waits 6 frames (counting down to -1), raises
// exactly one "Alert" at the player's position on the next frame and
// engages; the player has stepped out of view by then.
TEST_F(GoonTest, SightingRaisesOneAlertAfterTheWait) {
    const auto alerts = Global("Alert");
    const auto g = Guard(kGX, kGY, "RT", StatePatrol);
    ASSERT_NE(g, nullptr);
    const auto player = Box(kGX + 60, kGY - 16, 16, 32, class_::LabelPlayer);
    frames.Step();
    ASSERT_EQ(g->State.load(), StateWait);
    frames.Step(7);
    EXPECT_EQ(g->State.load(), StateRaiseAlarm);
    EXPECT_TRUE(alerts->Values().empty());
    zarn::collision::Remove(player);
    frames.Step();
    const auto seen = alerts->Values();
    ASSERT_EQ(seen.size(), 1u);
    const auto* at = std::any_cast<class_::AlertPayload>(&seen[0]);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(*at, (class_::AlertPayload{kGX + 60 + 10, kGY + 8}));
    // Nobody in view: the engaged guard searches.
    EXPECT_EQ(g->State.load(), StateAlertSearch);
}

// By state: a waiting guard only moves the position it will search; a
// searching or engaged one raises "Alert" at once and engages; a cautious
// one pauses 3 frames. Cover is shot at, without an alert, unless waiting.
TEST_F(GoonTest, WhatASightingDoesByState) {
    struct Case {
        int state;
        int defWait;
        class_::Label seen;
        int stateAfter;
        int waitAfter;
        std::size_t alerts;
    };
    const std::vector<Case> cases{
        {StateWait, 50, class_::LabelPlayer, StateWait, 4, 0},
        {StateAlertSearch, 20, class_::LabelPlayer, StateEngage, 4, 1},
        {StateEngage, 20, class_::LabelPlayer, StateEngage, 4, 1},
        {StateCaution, 30, class_::LabelPlayer, StateWait, 3, 0},
        {StateWander, 50, class_::LabelPlayer, StateWait, 6, 0},
        {StatePatrol, 50, class_::LabelCover, StateEngage, 4, 0},
        {StateWait, 50, class_::LabelCover, StateWait, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + " sees " + std::to_string(c.seen));
        zarn::collision::Clear();
        const auto alerts = Global("Alert");
        const auto g = Guard(kGX, kGY, "DN", c.state);
        ASSERT_NE(g, nullptr);
        g->DefWaitTime = c.defWait;
        g->WaitTime = 4;
        Box(kGX, kGY + 50, 16, 16, c.seen);
        g->Look();
        zarn::event::AwaitIdle();
        EXPECT_EQ(g->State.load(), c.stateAfter);
        EXPECT_EQ(g->WaitTime.load(), c.waitAfter);
        EXPECT_EQ(g->PlayerPos(), std::make_pair(kGX + 8 + 2, kGY + 58 + 8));
        EXPECT_EQ(alerts->Values().size(), c.alerts);
    }
}

// Blinded or without sight, a guard does not look at all.
TEST_F(GoonTest, BlindGuardsSeeNothing) {
    for (const int state : {StateFlashed, StateNoSight}) {
        zarn::collision::Clear();
        const auto g = Guard(kGX, kGY, "RT", state);
        ASSERT_NE(g, nullptr);
        Box(kGX + 40, kGY - 16, 16, 32, class_::LabelPlayer);
        g->Look();
        EXPECT_EQ(g->State.load(), state);
        EXPECT_EQ(g->PlayerPos(), std::make_pair(-1.0, -1.0));
    }
}

// The cones' start angles and origins by facing.
TEST(GoonSight, OriginsAndAnglesByFacing) {
    struct Case {
        std::string dir;
        GoonSight want;
    };
    const std::vector<Case> cases{
        {"RT", {315, 20, 8, 20, 12}}, {"DN", {45, 16, 12, 20, 12}}, {"LT", {135, 16, 8, 16, 12}},
        {"UP", {225, 16, 8, 20, 8}},  {"??", {99, 18, 10, 18, 10}},
    };
    for (const Case& c : cases) {
        const GoonSight s = GoonSightFrom(c.dir, 10, 10, 99);
        EXPECT_EQ(s.angle, c.want.angle) << c.dir;
        EXPECT_EQ(std::vector<double>({s.firstX, s.firstY, s.secondX, s.secondY}),
                  std::vector<double>({c.want.firstX, c.want.firstY, c.want.secondX, c.want.secondY}))
            << c.dir;
    }
}

// Thrown objects now on the bus.
std::vector<std::shared_ptr<effects::Thrown>> Throws() {
    std::vector<std::shared_ptr<effects::Thrown>> out;
    for (std::int64_t i = 1; i <= zarn::event::HighestID(); ++i) {
        if (auto t = zarn::event::CID::Current(i).E<effects::Thrown>()) out.push_back(t);
    }
    return out;
}

// In alert search the first look throws at once: one grenade per grate
// under the player's last position. The next test waits more than 30
// seconds, even when the first found no grate; other states never throw.
TEST_F(GoonTest, CrawlspaceGrenadesAtMostEveryThirtySeconds) {
    const auto g = Guard(kGX, kGY, "RT", StateAlertSearch);
    ASSERT_NE(g, nullptr);
    g->SetPlayerPos(100, 100);
    g->Look();
    EXPECT_TRUE(Throws().empty());  // no grate yet; the time is taken all the same

    Box(96, 96, 16, 16, class_::LabelCrawlspace);
    Box(98, 98, 16, 16, class_::LabelCrawlspace);
    clock.Advance(30s);
    g->Look();
    EXPECT_TRUE(Throws().empty()) << "exactly 30 seconds is not enough";
    clock.Advance(1ms);
    g->Look();
    const auto thrown = Throws();
    ASSERT_EQ(thrown.size(), 2u);
    EXPECT_EQ(thrown[0]->Life(), 240);
    EXPECT_EQ(g->State.load(), StateAlertSearch) << "a throw does not hold the guard";

    clock.Advance(31s);
    g->State = StatePatrol;
    g->Look();
    EXPECT_EQ(Throws().size(), 2u);
}

}  // namespace
}  // namespace characters::testing
