#include "effects/hit_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "class/draw_particle.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "effects/over_draw.h"
#include "effects/stain.h"
#include "effects_fixture.h"
#include "support/fake_character.h"
#include "support/virtual_clock.h"
#include "zarn/collision/collision_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/event/event.h"
#include "zarn/render/particle/particle.h"
#include "zarn/rng/rng.h"
#include "zarn/shape/stock.h"

namespace effects {
namespace {

namespace particle = zarn::render::particle;
using testing::EffectsTest;
using testing::Stains;
using testing::FakeRotator;
using zarn::collision::testing::Seen;
using zarn::testsupport::FakeCharacter;

// One square particle of size 4 a frame at (x, y), moving at speed along
// the game direction `direction`, running the hit map and staining water
// (volume 1) when it ends.
std::shared_ptr<particle::Source> Emit(double x, double y, double direction, double speed, particle::OnHitMap hits,
                                       double perFrame = 1) {
    return particle::NewCollisionGenerator(
               particle::NewColorGenerator({particle::Pos(x, y), particle::NewPerFrame(particle::testing::F(perFrame)),
                                            particle::Angle(particle::testing::F(direction + 180)),
                                            particle::Speed(particle::testing::F(speed)),
                                            particle::Size(intrange::NewConstant(4)),
                                            particle::End(PlaceChemical(class_::LabelWater, 1))}),
               {particle::HitMap(std::move(hits))})
        ->Generate(particle::testing::kEntry);
}

double VelocityAngle(const particle::BaseParticle& b) {
    return std::atan2(b.Vel.Y(), b.Vel.X()) * 180 / std::numbers::pi;
}

using HitRulesTest = EffectsTest;

TEST_F(HitRulesTest, StainsAreRoundedHalfAwayFromZero) {
    struct Case {
        double x, y;
        int rx, ry;
    };
    const Case cases[] = {
        {2.5, -2.5, 3, -3}, {2.4, -2.6, 2, -3}, {0.5, -0.5, 1, -1}, {-0.49, 10.49, 0, 10}, {100, 7.5, 100, 8},
    };
    Stains stains;
    zarn::event::ApplyPending();
    const particle::EndFn end = PlaceChemical(class_::LabelOil, 8);
    for (const Case& c : cases) {
        auto base = std::make_shared<particle::BaseParticle>(std::weak_ptr<particle::Source>(), 0,
                                                             zarn::physics::NewVector(c.x, c.y),
                                                             zarn::physics::NewVector(0, 0), 1);
        end(base);
    }
    ASSERT_TRUE(stains.WaitFor(std::size(cases)));
    std::vector<class_::StainPayload> want;
    for (const Case& c : cases) want.push_back({c.rx, c.ry, 8, class_::LabelOil});
    auto got = stains.Values();
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
}

// A wall stops a particle where it touched and it stains there; a sink
// erases it and nothing stains.
TEST_F(HitRulesTest, StopStainsWhereTheParticleEndsAndEraseLeavesNoTrace) {
    Stains stains;
    zarn::collision::Add(zarn::collision::NewLabeledSpace(20, -20, 16, 40, class_::LabelSolid),
                         zarn::collision::NewLabeledSpace(20, 80, 16, 40, class_::LabelSink));
    auto wall = Emit(0, 0, 0, 3, {{class_::LabelSolid, stopOnHit}});
    auto sink = Emit(0, 100, 0, 3, {{class_::LabelSink, eraseOnHit}});
    frames.Step(20);
    wall->Stop();
    sink->Stop();
    ASSERT_TRUE(particle::testing::StepUntil(frames, [&] { return !wall->GetCID().E() && !sink->GetCID().E(); }));
    // Born at x = 0 and moved 3 a frame: the box (x - 2 to x + 2) first
    // reaches into the wall at x = 21. Of the other lane nothing stains.
    ASSERT_TRUE(stains.WaitFor(20));
    EXPECT_EQ(stains.Values(), std::vector<class_::StainPayload>(20, class_::StainPayload{21, 0, 1, class_::LabelWater}));
}

// The rotator turns a particle's velocity by 45 x strength degrees a frame
// toward its angle, the short way unless the angles straddle +-180, and
// leaves one within 1 degree alone. The speed stays.
TEST_F(HitRulesTest, RotatorTurnsTheVelocityTowardItsAngle) {
    struct Case {
        const char* name;
        double target;
        double direction;  // of the particle, game angles
        double strength;
        double after;  // the direction after one hit
    };
    const Case cases[] = {
        {"down from right", 90, 0, 1, 45},
        {"up from right", -90, 0, 1, -45},
        {"twice as strong", 90, 0, 2, 90},
        {"within a degree: left alone", 90, 89.5, 1, 89.5},
        {"just over a degree: turned", 90, 88.5, 1, 133.5},
        {"across +-180: right to -170", 170, -170, 1, 145},
        {"left to down", 90, 180, 1, 135},
    };
    for (const Case& c : cases) {
        Fresh();
        auto rotator = FakeRotator::Make(0, 0, c.target, c.strength);
        auto source = Emit(8, 8, c.direction, 0.5, {{class_::LabelRotator, rotateOnHit(45)}});
        frames.Step(2);  // born, then moved and turned once
        const auto& b = source->Slot(0)->GetBaseParticle();
        const double a = VelocityAngle(b);
        EXPECT_NEAR(std::cos((a - c.after) * std::numbers::pi / 180), 1, 1e-9) << c.name << ": " << a;
        EXPECT_NEAR(b.Vel.Magnitude(), 0.5, 1e-9) << c.name;
        source->Stop();
    }
}

TEST_F(HitRulesTest, StreamReachingARotatorTurnsStepByStepUntilAligned) {
    auto rotator = FakeRotator::Make(0, 0, 90);
    auto source = Emit(8, 8, 0, 0.25, {{class_::LabelRotator, rotateOnHit(45)}});
    std::vector<long> seen;
    for (int i = 0; i < 5; ++i) {
        frames.Step();
        const auto p = source->Slot(0);
        if (p && i > 0) seen.push_back(std::lround(VelocityAngle(p->GetBaseParticle())));
    }
    EXPECT_EQ(seen, (std::vector<long>{45, 90, 90, 90}));
}

// The stream's status goes to the character: fire with strength 5, the
// other liquids with 1. Taken, the particle stops (and stains) and a marker
// rises; refused, the particle is pushed 4 pixels sideways and flies on.
TEST_F(HitRulesTest, StatusIsOfferedToTheCharacter) {
    // The marker emits for 25 ms: a held clock keeps a slow frame from
    // outliving it before it rises.
    zarn::testsupport::VirtualClock clock;
    struct Case {
        zarn::collision::Label status;
        double amount;
    };
    const Case cases[] = {
        {class_::LabelWater, 1}, {class_::LabelOil, 1}, {class_::LabelFire, 5}, {class_::LabelSorvik, 1}};
    for (const Case& c : cases) {
        for (bool accepting : {true, false}) {
            Fresh();
            auto player = FakeCharacter::Make(10, -20, 16, 40, class_::LabelPlayer);
            player->SetAccepting(accepting);
            const std::size_t drawnBefore = entry->Count();
            auto source = Emit(0, 0, 0, 9, {{class_::LabelPlayer, humanStatusOnHit(c.status)}});
            frames.Step(2);  // born at x = 0, moved to 9: its box reaches 1 into the body
            const auto p = source->Slot(0);
            EXPECT_EQ(player->Offers(), (std::vector<FakeCharacter::Offer>{{c.status, c.amount}})) << c.status;
            if (accepting) {
                EXPECT_EQ(p->GetBaseParticle().Life.load(), 0) << c.status;
                EXPECT_DOUBLE_EQ(p->GetX(), 9) << c.status;
                frames.Step();
                // The marker's first particle, around the character's
                // (x + 8, y).
                const auto drawn = entry->Added();
                const bool marker = std::any_of(
                    drawn.begin() + static_cast<long>(drawnBefore), drawn.end(),
                    [](const auto& r) { return std::abs(r->GetX() - 18) <= 8 && std::abs(r->GetY() + 20) <= 8; });
                EXPECT_TRUE(marker) << c.status;
            } else {
                // Its box reaches 1 into the body across and 22 short of
                // leaving it downward: the push out is (-1, 22) scaled to 4,
                // of which only the horizontal part is applied.
                EXPECT_GT(p->GetBaseParticle().Life.load(), 0) << c.status;
                EXPECT_DOUBLE_EQ(p->GetX(), 9 - 4 / std::hypot(1.0, 22.0)) << c.status;
                EXPECT_DOUBLE_EQ(p->GetY(), 0) << c.status;
            }
            source->Stop();
        }
    }
}

// A particle wholly inside the character is pushed one way or the other,
// each half of the time.
TEST_F(HitRulesTest, ParticleInsideTheCharacterIsPushedEitherWay) {
    zarn::rng::Seed(11);
    auto player = FakeCharacter::Make(-20, -20, 40, 40, class_::LabelPlayer);
    player->SetAccepting(false);
    auto source = Emit(0, 0, 90, 0, {{class_::LabelPlayer, humanStatusOnHit(class_::LabelWater)}}, 400);
    frames.Step(2);
    // The push out of the body's nearer corner is (22, 22) scaled to 4.
    const double shift = 4 / std::sqrt(2.0);
    int left = 0;
    int right = 0;
    for (int slot = 0; slot < 400; ++slot) {
        const double x = source->Slot(slot)->GetX();
        if (std::abs(x + shift) < 1e-12) ++left;
        if (std::abs(x - shift) < 1e-12) ++right;
    }
    EXPECT_EQ(left + right, 400);
    EXPECT_GT(left, 150);
    EXPECT_GT(right, 150);
}

// A spray passes through its own sprayer; another character stops it and
// is sent one damage event per particle; walls and doors stop it; what the
// map does not name lets it through.
TEST_F(HitRulesTest, SprayHitsEveryCharacterButItsSprayer) {
    auto sprayer = FakeCharacter::Make(-8, -8, 16, 16, class_::LabelPlayer);
    auto guard = FakeCharacter::Make(30, -20, 16, 40, class_::LabelGoon);
    auto robot = FakeCharacter::Make(30, 80, 16, 40, class_::LabelRoomba);
    zarn::collision::Add(zarn::collision::NewLabeledSpace(30, 180, 16, 40, class_::LabelDoor),
                         zarn::collision::NewLabeledSpace(-40, -40, 200, 400, class_::LabelFloor));
    Seen<std::pair<zarn::event::CID, int>> hits;
    for (const auto& c : {sprayer, guard, robot}) {
        c->ID().Bind(
            [&hits](zarn::event::CID id, const std::any& payload) {
                if (const auto* d = zarn::event::Payload<int>(payload)) hits.Add({id, *d});
                return 0;
            },
            "WaterHit");
    }
    const auto map = effectOnHits("WaterHit", 7, sprayer->ID());
    auto atSprayer = Emit(0, 0, 0, 3, map);
    auto atRobot = Emit(0, 100, 0, 3, map);
    auto atDoor = Emit(0, 200, 0, 3, map);
    frames.Step(12);
    for (const auto& s : {atSprayer, atRobot, atDoor}) s->Stop();
    ASSERT_TRUE(particle::testing::StepUntil(
        frames, [&] { return !atSprayer->GetCID().E() && !atRobot->GetCID().E() && !atDoor->GetCID().E(); }));
    // Twelve particles a lane, each stopped where its box first reaches
    // x = 30: one event per particle.
    ASSERT_TRUE(hits.WaitFor(24));
    std::vector<std::pair<zarn::event::CID, int>> got = hits.Values();
    int guardHits = 0;
    int robotHits = 0;
    for (const auto& [id, damage] : got) {
        EXPECT_EQ(damage, 7);
        EXPECT_NE(id, sprayer->ID());
        guardHits += id == guard->ID();
        robotHits += id == robot->ID();
    }
    EXPECT_EQ(guardHits, 12);
    EXPECT_EQ(robotHits, 12);
    // Stopped at the door, not past it.
    for (int slot = 0; slot < atDoor->NextPID(); ++slot) EXPECT_LE(atDoor->Slot(slot)->GetX(), 30);
}

TEST_F(HitRulesTest, OverDrawPutsParticlesAboveTheDarknessAndBack) {
    auto g = particle::NewColorGenerator({particle::Pos(0, 100.7), particle::Layer(class_::DrawParticle)});
    auto source = g->Generate(particle::testing::kEntry);
    frames.Step();
    EXPECT_EQ(source->Slot(0)->GetLayer(), 148);
    OverDrawTrigger(true, g);
    frames.Step();
    EXPECT_EQ(source->Slot(0)->GetLayer(), 49995);
    EXPECT_EQ(source->Slot(1)->GetLayer(), 49995);
    OverDrawTrigger(false, g);
    frames.Step();
    EXPECT_EQ(source->Slot(0)->GetLayer(), static_cast<int>(source->Slot(0)->GetY()) + 48);
    EXPECT_EQ(overDrawLevel(zarn::physics::NewVector(0, -300)), 49995);
}

}  // namespace
}  // namespace effects
