#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "class/labels.h"
#include "class/payloads.h"
#include "effects/breakups.h"
#include "effects/bursts.h"
#include "effects/fragile_bursts.h"
#include "effects/sprays.h"
#include "effects/streams.h"
#include "effects_fixture.h"
#include "support/fake_character.h"
#include "support/virtual_clock.h"
#include "zarn/collision/collision_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/event/event.h"
#include "zarn/render/images.h"
#include "zarn/render/particle/particle.h"

namespace effects {
namespace {

namespace particle = zarn::render::particle;
using testing::EffectsTest;
using zarn::collision::testing::Seen;
using zarn::testsupport::FakeCharacter;

// A directional preset made at (x, y) for a game direction and angular
// spread.
using Directional = std::function<GeneratorPtr(double x, double y, double direction, int spread)>;

struct Named {
    const char* name;
    Directional make;
    // How far the angle may stray per unit of spread.
    double fan = 1;
};

std::vector<Named> DirectionalPresets() {
    const zarn::event::CID nobody;
    return {
        {"FireSpray", [=](double x, double y, double d, int s) { return FireSpray(x, y, d, s, 60000, 1, nobody); }},
        {"SmokeSpray", [=](double x, double y, double d, int s) { return SmokeSpray(x, y, d, s, 60000, 1, nobody); }},
        {"ExtinguisherSpray",
         [=](double x, double y, double d, int s) { return ExtinguisherSpray(x, y, d, s, 60000, 1, nobody); }},
        {"OilSpray", [=](double x, double y, double d, int s) { return OilSpray(x, y, d, s, 60000, 1, nobody); }, 0.5},
        {"SorvikSpray", [=](double x, double y, double d, int s) { return SorvikSpray(x, y, d, s, 60000, 1, nobody); }},
        {"WaterGen", [](double x, double y, double d, int s) { return WaterGen(x, y, d, s, 0); }},
        {"FireGen", [](double x, double y, double d, int s) { return FireGen(x, y, d, s, 0); }},
        {"OilGen", [](double x, double y, double d, int s) { return OilGen(x, y, d, s, 0); }},
        {"SorvikGen", [](double x, double y, double d, int s) { return SorvikGen(x, y, d, s, 0); }},
    };
}

// The difference of two directions in degrees, within -180 to 180.
double Turn(double a, double b) { return std::remainder(a - b, 360.0); }

double Direction(const particle::BaseParticle& b) { return std::atan2(b.Vel.Y(), b.Vel.X()) * 180 / std::numbers::pi; }

// Every particle a source has made so far.
std::vector<std::shared_ptr<particle::Particle>> Particles(const particle::Source& s) {
    std::vector<std::shared_ptr<particle::Particle>> all;
    for (int slot = 0; slot < s.NextPID(); ++slot) {
        if (auto p = s.Slot(slot)) all.push_back(p);
    }
    return all;
}

using PresetsTest = EffectsTest;

// Sprays and streams head in the game direction they are given (0 right,
// 90 down): with spread 0 exactly, and OilSpray with spread 1 too, since it
// fans out by half the spread, halved toward zero.
TEST_F(PresetsTest, SpraysAndStreamsHeadInTheGivenDirection) {
    for (const Named& preset : DirectionalPresets()) {
        for (double direction : {0.0, 90.0, 180.0, -45.0}) {
            for (int spread : {0, 1, 20}) {
                auto source = preset.make(100, 100, direction, spread)->Generate(particle::testing::kEntry);
                const double allowed = static_cast<int>(spread * preset.fan) + 1e-9;
                int seen = 0;
                for (int frame = 0; frame < 3; ++frame) {
                    frames.Step();
                    // As emitted: gravity and decay bend them later.
                    for (const auto& p : Particles(*source)) {
                        const auto& b = p->GetBaseParticle();
                        if (b.Life.load() != b.totalLife) continue;
                        ++seen;
                        const double off = Turn(Direction(b), direction);
                        ASSERT_LE(std::abs(off), allowed) << preset.name << " " << direction << " spread " << spread;
                    }
                }
                EXPECT_GT(seen, 0) << preset.name;
                source->Stop();
            }
        }
    }
}

// Sprays start at (x, y), streams at the centre of the emitter's cell,
// (x + 8, y + 8), each within its start spread.
TEST_F(PresetsTest, SpraysStartAtTheMuzzleAndStreamsAtTheCellCentre) {
    struct Case {
        const char* name;
        double cx, cy, spread;
    };
    const std::vector<Named> presets = DirectionalPresets();
    const Case cases[] = {
        {"FireSpray", 100, 100, 3}, {"SmokeSpray", 100, 100, 3},  {"ExtinguisherSpray", 100, 100, 3},
        {"OilSpray", 100, 100, 3},  {"SorvikSpray", 100, 100, 3}, {"WaterGen", 108, 108, 3},
        {"FireGen", 108, 108, 6},   {"OilGen", 108, 108, 6},      {"SorvikGen", 108, 108, 3},
    };
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const Case& c = cases[i];
        ASSERT_EQ(std::string(c.name), presets[i].name);
        auto g = presets[i].make(100, 100, 0, 0);
        // Not moving, so where they are is where they started.
        g->GetBaseGenerator().Edit([](particle::BaseParams& p) { p.Speed = floatrange::NewConstant(0); });
        auto source = g->Generate(particle::testing::kEntry);
        frames.Step(20);
        bool near = false;
        for (const auto& p : Particles(*source)) {
            ASSERT_LE(std::abs(p->GetX() - c.cx), c.spread) << c.name;
            ASSERT_LE(std::abs(p->GetY() - c.cy), c.spread) << c.name;
            near = near || std::abs(p->GetX() - c.cx) > c.spread - 1.5;
        }
        EXPECT_TRUE(near) << c.name << ": the start spread is used";
        source->Stop();
    }
}

// How long each burst emits: a fixed number of milliseconds, or endless
// until its source is stopped.
TEST_F(PresetsTest, BurstsLastTheirDuration) {
    struct Case {
        const char* name;
        GeneratorPtr g;
        int millis;  // 0: endless
    };
    const zarn::event::CID nobody;
    const Case cases[] = {
        {"Shine", Shine(0, 0, {1, 2, 3, 255}), 0},
        {"Debris", Debris(0, 0, 0), 100},
        {"Blood", Blood(0, 0, 0), 100},
        {"Explosion", Explosion(0, 0), 200},
        {"Smoke", Smoke(0, 0), 7000},
        {"FireExplosion", FireExplosion(0, 0), 500},
        {"Flash", Flash(0, 0), 300},
        {"EMP", EMP(0, 0), 200},
        {"Electricity", Electricity(0, 0), 15000},
        {"Sparks", Sparks(0, 0), 0},
        {"StatusParticle", StatusParticle(0, 0, class_::LabelFire), 25},
        {"FireSpray length 250", FireSpray(0, 0, 0, 0, 250, 1, nobody), 250},
        {"WaterGen", WaterGen(0, 0, 0, 0, 250), 0},
    };
    for (const Case& c : cases) {
        const auto duration = c.g->GetBaseGenerator().Params().Duration;
        if (c.millis == 0) {
            EXPECT_TRUE(particle::IsInf(duration)) << c.name;
        } else {
            auto constant = std::dynamic_pointer_cast<const intrange::Constant>(duration);
            ASSERT_TRUE(constant) << c.name;
            EXPECT_EQ(constant->Value(), c.millis) << c.name;
        }
    }
}

// An endless preset keeps emitting, frame after frame, until stopped; then
// its last particles die and it finishes.
TEST_F(PresetsTest, EndlessPresetsEmitUntilStopped) {
    const std::vector<std::pair<const char*, GeneratorPtr>> endless = {
        {"Shine", Shine(0, 0, {1, 2, 3, 255})}, {"Sparks", Sparks(0, 0)},
        {"WaterGen", WaterGen(0, 0, 0, 0, 0)},  {"FireGen", FireGen(0, 0, 0, 0, 0)},
        {"OilGen", OilGen(0, 0, 0, 0, 0)},      {"SorvikGen", SorvikGen(0, 0, 0, 0, 0)},
    };
    // A sink under it all swallows the streams as they start, so that
    // stopping them does not wait out a stream's 200-frame particles.
    zarn::collision::Add(zarn::collision::NewLabeledSpace(-100, -100, 200, 200, class_::LabelSink));
    for (const auto& [name, g] : endless) {
        auto source = g->Generate(particle::testing::kEntry);
        frames.Step(60);
        const std::size_t before = entry->Count();
        frames.Step();
        EXPECT_GT(entry->Count(), before) << name << " still emits after 60 frames";
        source->Stop();
        EXPECT_TRUE(particle::testing::StepUntil(
            frames, [&] { return !source->GetCID().E(); }, 400))
            << name;
    }
}

// The status marker takes the status's colour; any other label still
// emits, invisibly. The marker stops itself after 25 ms, so the clock is
// held still: on a busy machine that much time can pass before its first
// frame.
TEST_F(PresetsTest, StatusMarkerColours) {
    zarn::testsupport::VirtualClock clock;
    const std::vector<std::pair<zarn::collision::Label, zarn::render::Color>> cases = {
        {class_::LabelBind, {160, 160, 0, 160}}, {class_::LabelSleep, {160, 0, 160, 160}},
        {class_::LabelWater, {0, 0, 160, 160}},  {class_::LabelOil, {1, 1, 1, 160}},
        {class_::LabelFire, {160, 0, 0, 160}},   {class_::LabelSorvik, {0, 160, 160, 160}},
        {class_::LabelNormal, {0, 0, 0, 0}},     {-1, {0, 0, 0, 0}},
    };
    for (const auto& [label, colour] : cases) {
        auto source = StatusParticle(40, 40, label)->Generate(particle::testing::kEntry);
        frames.Step();
        auto p = std::dynamic_pointer_cast<particle::ColorParticle>(source->Slot(0));
        ASSERT_TRUE(p) << label;
        EXPECT_EQ(p->StartColor(), colour.Wide()) << label;
        EXPECT_EQ(p->EndColor(), colour.Wide()) << label;
        EXPECT_NEAR(p->GetX(), 48, 8) << label;
        source->Stop();
    }
}

// What the fragile bursts do to what they touch: the event each label
// gets, and whether a wall in the way stops them. The bursts are aimed
// (no spread, straight right, long-lived) so every particle meets what is
// in its path.
TEST_F(PresetsTest, FragileBurstsHitWhatTheirMapsName) {
    struct Case {
        const char* name;
        std::function<GeneratorPtr(double, double)> make;
        std::string event;
        std::vector<zarn::collision::Label> hit;     // receive the event
        std::vector<zarn::collision::Label> spared;  // do not
        bool wallStops;
    };
    const Case cases[] = {
        {"FireExplosion",
         FireExplosion,
         "FireHit 10",
         {class_::LabelPlayer, class_::LabelGoon, class_::LabelTrashcan, class_::LabelRoomba, class_::LabelOrb},
         {class_::LabelPickup},
         true},
        {"Flash",
         Flash,
         "FlashHit",
         {class_::LabelPlayer, class_::LabelGoon},
         {class_::LabelTrashcan, class_::LabelRoomba, class_::LabelOrb},
         false},
        {"Electricity",
         Electricity,
         "EMPHit 10",
         {class_::LabelPlayer, class_::LabelTrashcan, class_::LabelRoomba, class_::LabelOrb},
         {class_::LabelGoon},
         true},
    };
    const auto aimed = [](const GeneratorPtr& g) {
        g->GetBaseGenerator().Edit([](particle::BaseParams& p) {
            p.Spread = zarn::physics::NewVector(0, 0);
            p.Angle = floatrange::NewConstant(180);
            p.Speed = floatrange::NewConstant(2);
            p.LifeSpan = floatrange::NewConstant(100);
            p.NewPerFrame = floatrange::NewConstant(1);
        });
        return g->Generate(particle::testing::kEntry);
    };
    for (const Case& c : cases) {
        for (bool walled : {false, true}) {
            Fresh();
            if (walled) zarn::collision::Add(zarn::collision::NewLabeledSpace(60, -100, 4, 200, class_::LabelSolid));
            // One character of each label, all in the path at x = 100.
            Seen<std::string> events;
            std::vector<std::shared_ptr<FakeCharacter>> characters;
            std::vector<zarn::collision::Label> everyone = c.hit;
            everyone.insert(everyone.end(), c.spared.begin(), c.spared.end());
            for (zarn::collision::Label l : everyone) {
                auto ch = FakeCharacter::Make(100, -40, 40, 80, l);
                const std::string event = c.event.substr(0, c.event.find(' '));
                ch->ID().Bind(
                    [&events, l, event](zarn::event::CID, const std::any& payload) {
                        std::string text = std::to_string(l) + " " + event;
                        if (const int* amount = std::any_cast<int>(&payload)) text += " " + std::to_string(*amount);
                        events.Add(text);
                        return 0;
                    },
                    event);
                characters.push_back(ch);
            }
            auto source = aimed(c.make(0, 0));
            frames.Step(2);
            source->Stop();
            ASSERT_TRUE(particle::testing::StepUntil(frames, [&] { return !source->GetCID().E(); })) << c.name;
            const bool reaches = !walled || !c.wallStops;
            std::vector<std::string> want;
            if (reaches) {
                // Two particles, each touching every character once.
                for (zarn::collision::Label l : c.hit) {
                    want.push_back(std::to_string(l) + " " + c.event);
                    want.push_back(std::to_string(l) + " " + c.event);
                }
                ASSERT_TRUE(events.WaitFor(want.size())) << c.name;
            }
            zarn::event::ThisBus()->TriggerBack("Settle").wait();
            std::vector<std::string> got = events.Values();
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            EXPECT_EQ(got, want) << c.name << (walled ? " behind a wall" : "");
            // Each particle ended at the first thing it touched.
            const double stop = reaches ? 100 : 60;
            for (const auto& p : Particles(*source)) {
                const double halfSize = p->GetDims().w / 2.0;
                EXPECT_LE(p->GetX() + halfSize, stop + 2 + 1e-9) << c.name;
                EXPECT_GT(p->GetX() + halfSize, stop) << c.name;
            }
        }
    }
}

// The smoke spray ignores its damage and user: it raises no event, stains
// nothing and drifts through walls.
TEST_F(PresetsTest, SmokeSprayRaisesNothing) {
    auto guard = FakeCharacter::Make(20, -20, 16, 40, class_::LabelGoon);
    zarn::collision::Add(zarn::collision::NewLabeledSpace(40, -40, 8, 80, class_::LabelSolid));
    std::atomic<int> raised = 0;
    const auto count = [&](zarn::event::CID, const std::any&) {
        ++raised;
        return 0;
    };
    for (const char* e : {"FireHit", "WaterHit", "OilHit", "SorvikHit"}) guard->ID().Bind(count, e);
    zarn::event::GlobalBind(count, "ParticleStop");
    auto source = SmokeSpray(0, 0, 0, 5, 60000, 99, guard->ID())->Generate(particle::testing::kEntry);
    frames.Step(60);
    bool through = false;
    for (const auto& p : Particles(*source)) through = through || p->GetX() > 60;
    EXPECT_TRUE(through);
    source->Stop();
    frames.Step(10);
    zarn::event::ThisBus()->TriggerBack("Settle").wait();
    EXPECT_EQ(raised.load(), 0);
}

// Break-ups start at once: eight spinning pieces of their picture a frame
// (and a robot's an explosion too).
using BreakupTest = testing::BundleTest;

TEST_F(BreakupTest, BreakUpsStartTheirPiecesOnTheWorldHeap) {
    struct Case {
        const char* name;
        std::function<void()> start;
        std::size_t perFrame;
    };
    const Case cases[] = {
        {"ExplodeWood", [] { ExplodeWood(50, 50); }, 8},
        {"ExplodeSprite", [] { ExplodeSprite(50, 50, "16x16/crate.png"); }, 8},
        {"ExplodeRobot", [] { ExplodeRobot(50, 50); }, 8 + 21},
    };
    for (const Case& c : cases) {
        // A break-up emits for 10 ms of wall time: on a loaded machine that
        // can pass before the first frame is stepped, and the source then
        // ends without a piece (a robot's explosion may still have started).
        // Such a start tells nothing; try again.
        std::size_t before = 0;
        std::size_t sprites = 0;
        std::size_t others = 0;
        for (int attempt = 0; attempt < 10 && sprites == 0; ++attempt) {
            Fresh();
            before = entry->Count();
            c.start();
            frames.Step();
            const auto added = entry->Added();
            sprites = 0;
            others = 0;
            for (std::size_t i = before; i < added.size(); ++i) {
                const bool sprite = std::dynamic_pointer_cast<particle::SpriteParticle>(added[i]) != nullptr;
                sprites += sprite;
                others += !sprite;
                EXPECT_EQ(added[i]->GetLayer(), static_cast<int>(added[i]->GetY()) + 48) << c.name;
            }
        }
        EXPECT_EQ(sprites, 8u) << c.name;
        EXPECT_GE(sprites + others, c.perFrame) << c.name;
    }
}

}  // namespace
}  // namespace effects
