// Every spray and stream run until it has drained (a hundred frames and
// more) in a small scene: a wall, a character, a rotator above a sink, the
// sprayer itself, and clean floor under it all. One emitter per lane, all
// heading right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "class/labels.h"
#include "class/payloads.h"
#include "effects/sprays.h"
#include "effects/streams.h"
#include "effects_fixture.h"
#include "support/fake_character.h"
#include "zarn/collision/collision_fixture.h"
#include "zarn/collision/tree.h"
#include "zarn/event/event.h"
#include "zarn/render/particle/particle.h"
#include "zarn/render/particle/spread.h"

namespace effects {
namespace {

namespace particle = zarn::render::particle;
using testing::EffectsTest;
using testing::FakeRotator;
using zarn::collision::Label;
using zarn::collision::testing::Seen;
using zarn::testsupport::FakeCharacter;

enum Lane { WallLane, CharacterLane, RotatorLane, SprayerLane, kLanes };
constexpr double kLaneY[kLanes] = {0, 80, 160, 240};
constexpr int kDamage = 7;

struct Preset {
    const char* name;
    bool stream;
    Label kind;  // the liquid it stains with (-1: it stains nothing)
    int volume;
    const char* hit;  // the damage event of a spray
    // Made for an emitter at (x, y) heading right.
    std::function<GeneratorPtr(double x, double y, zarn::event::CID user)> make;
};

// Test names and failure lines name the preset.
void PrintTo(const Preset& preset, std::ostream* os) { *os << preset.name; }

std::vector<Preset> Presets() {
    constexpr int kLength = 600000;  // stopped by the test, not by time
    return {
        {"FireSpray", false, class_::LabelFire, 8, "FireHit",
         [](double x, double y, zarn::event::CID u) { return FireSpray(x, y, 0, 10, kLength, kDamage, u); }},
        {"SmokeSpray", false, -1, 0, "",
         [](double x, double y, zarn::event::CID u) { return SmokeSpray(x, y, 0, 10, kLength, kDamage, u); }},
        {"ExtinguisherSpray", false, class_::LabelWater, 8, "WaterHit",
         [](double x, double y, zarn::event::CID u) { return ExtinguisherSpray(x, y, 0, 10, kLength, kDamage, u); }},
        {"OilSpray", false, class_::LabelOil, 8, "OilHit",
         [](double x, double y, zarn::event::CID u) { return OilSpray(x, y, 0, 10, kLength, kDamage, u); }},
        {"SorvikSpray", false, class_::LabelSorvik, 8, "SorvikHit",
         [](double x, double y, zarn::event::CID u) { return SorvikSpray(x, y, 0, 10, kLength, kDamage, u); }},
        // An emitter tile passes its cell's corner: the stream starts 8 in.
        {"WaterGen", true, class_::LabelWater, 1, "",
         [](double x, double y, zarn::event::CID) { return WaterGen(x - 8, y - 8, 0, 0, 0); }},
        {"FireGen", true, class_::LabelFire, 1, "",
         [](double x, double y, zarn::event::CID) { return FireGen(x - 8, y - 8, 0, 0, 0); }},
        {"OilGen", true, class_::LabelOil, 1, "",
         [](double x, double y, zarn::event::CID) { return OilGen(x - 8, y - 8, 0, 0, 0); }},
        {"SorvikGen", true, class_::LabelSorvik, 1, "",
         [](double x, double y, zarn::event::CID) { return SorvikGen(x - 8, y - 8, 0, 0, 0); }},
    };
}

// A particle that ended (not erased): where, how large, and its stain.
struct End {
    Lane lane;
    double x, y;
    double size;
    class_::StainPayload stain;
};

class Ends {
public:
    void Add(End e) {
        std::lock_guard lock(mutex_);
        ends_.push_back(e);
    }
    std::vector<End> All() const {
        std::lock_guard lock(mutex_);
        return ends_;
    }
    std::vector<End> In(Lane lane) const {
        std::vector<End> in;
        for (const End& e : All()) {
            if (e.lane == lane) in.push_back(e);
        }
        return in;
    }

private:
    mutable std::mutex mutex_;
    std::vector<End> ends_;
};

// Records every particle of the source's generator that ends, before its
// own end function (the stain) runs.
void RecordEnds(const GeneratorPtr& g, Lane lane, Ends& ends) {
    g->GetBaseGenerator().Edit([&ends, lane](particle::BaseParams& p) {
        p.EndFunc = [&ends, lane, stain = p.EndFunc](const std::shared_ptr<particle::Particle>& part) {
            const class_::StainPayload payload{particle::roundFloat(part->GetX()), particle::roundFloat(part->GetY()), 0, 0};
            // The box's own width: the whole-pixel dims may truncate a width
            // that arithmetic left a hair under its size.
            const auto colliding = std::dynamic_pointer_cast<particle::CollisionParticle>(part);
            const double size = colliding ? colliding->Space().GetW() : 0;
            ends.Add({lane, part->GetX(), part->GetY(), size, payload});
            if (stain) stain(part);
        };
    });
}

double Direction(const particle::BaseParticle& b) { return std::atan2(b.Vel.Y(), b.Vel.X()) * 180 / std::numbers::pi; }

class ChemicalSceneTest : public EffectsTest, public ::testing::WithParamInterface<Preset> {};

TEST_P(ChemicalSceneTest, MeetsTheScene) {
    const Preset& preset = GetParam();
    // Where things stand, in front of the emitters at x = 0.
    const double d = preset.stream ? 48 : 24;

    // Clean floor under every lane.
    for (double y : {-16.0, 0.0, 64.0, 80.0, 144.0, 160.0, 176.0, 192.0, 224.0, 240.0}) {
        for (double x = -16; x < d + 96; x += 16) {
            zarn::collision::Add(zarn::collision::NewLabeledSpace(x, y, 16, 16, class_::LabelFloor));
        }
    }
    zarn::collision::Add(zarn::collision::NewLabeledSpace(d, -24, 16, 48, class_::LabelSolid));
    auto character = FakeCharacter::Make(d, 64, 16, 32, class_::LabelPlayer);
    character->SetAlternating();
    zarn::collision::Add(zarn::collision::NewLabeledSpace(d + 32, 56, 16, 48, class_::LabelSolid));
    auto rotator = FakeRotator::Make(d, 152, 90);
    zarn::collision::Add(zarn::collision::NewLabeledSpace(d - 48, 200, 176, 16, class_::LabelSink));
    auto sprayer = FakeCharacter::Make(-8, 232, 16, 16, class_::LabelPlayer);

    Seen<class_::StainPayload> stains;
    zarn::event::GlobalBind(
        [&](zarn::event::CID, const std::any& payload) {
            if (const auto* s = zarn::event::Payload<class_::StainPayload>(payload)) stains.Add(*s);
            return 0;
        },
        "ParticleStop");
    Seen<std::pair<zarn::event::CID, int>> damage;
    if (*preset.hit) {
        for (const auto& who : {character, sprayer}) {
            who->ID().Bind(
                [&damage](zarn::event::CID id, const std::any& payload) {
                    if (const auto* amount = zarn::event::Payload<int>(payload)) damage.Add({id, *amount});
                    return 0;
                },
                preset.hit);
        }
    }

    Ends ends;
    std::vector<std::shared_ptr<particle::Source>> sources;
    const int lanes = preset.stream ? RotatorLane + 1 : kLanes;
    for (int lane = 0; lane < lanes; ++lane) {
        const GeneratorPtr g = preset.make(0, kLaneY[lane], sprayer->ID());
        RecordEnds(g, static_cast<Lane>(lane), ends);
        sources.push_back(g->Generate(particle::testing::kEntry));
    }

    // Emit for 80 frames (40 for the streams, whose particles live 200
    // frames), watching the smoke and the turned streams.
    bool smokeThroughWall = false;
    int straightDown = 0;
    int turnedOnce = 0;
    const int emitting = preset.stream ? 40 : 80;
    for (int frame = 0; frame < emitting; ++frame) {
        frames.Step();
        for (int slot = 0; slot < sources[WallLane]->NextPID(); ++slot) {
            const auto p = sources[WallLane]->Slot(slot);
            smokeThroughWall = smokeThroughWall || (p && p->GetX() > d + 16 + 12);
        }
        if (!preset.stream) continue;
        const auto& r = sources[RotatorLane];
        for (int slot = 0; slot < r->NextPID(); ++slot) {
            const auto p = r->Slot(slot);
            if (!p || p->GetBaseParticle().Life.load() <= 0 || p->GetY() < 176) continue;
            // Turned 45 degrees for each frame it overlapped the rotator:
            // twice for nearly all, once for a small one that only
            // clipped its edge.
            const double off = std::remainder(Direction(p->GetBaseParticle()) - 90, 360.0);
            if (std::abs(off) < 1) {
                ++straightDown;
            } else {
                EXPECT_NEAR(off, -45, 1) << "below the rotator";
                ++turnedOnce;
            }
        }
    }
    for (const auto& s : sources) s->Stop();
    ASSERT_TRUE(particle::testing::StepUntil(
        frames,
        [&] {
            return std::none_of(sources.begin(), sources.end(),
                                [](const auto& s) { return s->GetCID().E() != nullptr; });
        },
        600));

    if (preset.kind < 0) {
        // The smoke spray: it hits nothing, stains nothing, raises nothing.
        EXPECT_TRUE(smokeThroughWall);
        zarn::event::ThisBus()->TriggerBack("Settle").wait();
        EXPECT_TRUE(stains.Values().empty());
        EXPECT_TRUE(damage.Values().empty());
        return;
    }

    // "ParticleStop" arrives once for every particle that ended, where it
    // ended, with the preset's volume and liquid.
    const std::vector<End> all = ends.All();
    ASSERT_FALSE(all.empty());
    ASSERT_TRUE(stains.WaitFor(all.size()));
    std::vector<class_::StainPayload> want;
    for (const End& e : all) want.push_back({e.stain[0], e.stain[1], preset.volume, preset.kind});
    std::vector<class_::StainPayload> got = stains.Values();
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);

    // The wall: nothing got past it, and particles stopped against it.
    int atWall = 0;
    for (const End& e : ends.In(WallLane)) {
        EXPECT_LT(e.x - e.size / 2, d + 16) << "past the wall";
        atWall += e.x + e.size / 2 > d;
    }
    EXPECT_GT(atWall, 0);
    if (preset.stream) {
        EXPECT_EQ(atWall, static_cast<int>(ends.In(WallLane).size())) << "a stream only ends at walls";
    }

    // The character.
    const auto touching = [&](const End& e) { return e.x + e.size / 2 > d && e.x - e.size / 2 < d + 16; };
    int atCharacter = 0;
    for (const End& e : ends.In(CharacterLane)) atCharacter += touching(e);
    if (preset.stream) {
        // Offered its status (fire at 5, the rest at 1), taking every
        // other offer; each taken particle ended there, and the refused
        // ones came back until taken.
        const auto offers = character->Offers();
        ASSERT_FALSE(offers.empty());
        for (const auto& o : offers) {
            EXPECT_EQ(o.status, preset.kind);
            EXPECT_EQ(o.amount, preset.kind == class_::LabelFire ? 5 : 1);
        }
        EXPECT_EQ(atCharacter, static_cast<int>((offers.size() + 1) / 2));
        // One refused again and again may push through to the wall
        // behind, and stop there.
        for (const End& e : ends.In(CharacterLane)) {
            EXPECT_TRUE(touching(e) || e.x + e.size / 2 > d + 32) << e.x;
        }
    } else {
        // One damage event per particle stopped at the character, none
        // for the sprayer, whose own particles pass through it.
        EXPECT_TRUE(character->Offers().empty());
        ASSERT_GT(atCharacter, 0);
        ASSERT_TRUE(damage.WaitFor(static_cast<std::size_t>(atCharacter)));
        zarn::event::ThisBus()->TriggerBack("Settle").wait();
        const auto hits = damage.Values();
        EXPECT_EQ(hits.size(), static_cast<std::size_t>(atCharacter));
        for (const auto& [id, amount] : hits) {
            EXPECT_EQ(id, character->ID());
            EXPECT_EQ(amount, kDamage);
        }
        const auto passed = ends.In(SprayerLane);
        EXPECT_TRUE(std::any_of(passed.begin(), passed.end(), [](const End& e) { return e.x - e.size / 2 > 8; }));
    }

    // The rotator and the sink: streams turn down and vanish without a
    // stain; sprays are not theirs to turn and fly on past.
    if (preset.stream) {
        EXPECT_GT(straightDown, 10 * turnedOnce);
        EXPECT_TRUE(ends.In(RotatorLane).empty());
    } else {
        const auto past = ends.In(RotatorLane);
        EXPECT_TRUE(std::any_of(past.begin(), past.end(), [&](const End& e) { return e.x > d + 16; }));
    }
}

INSTANTIATE_TEST_SUITE_P(Chemicals, ChemicalSceneTest, ::testing::ValuesIn(Presets()),
                         [](const ::testing::TestParamInfo<Preset>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace effects
