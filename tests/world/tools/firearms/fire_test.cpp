#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "class/payloads.h"
#include "firearms_fixture.h"
#include "support/eventually.h"
#include "support/fake_character.h"
#include "tools/firearms/make.h"
#include "zarn/collision/tree.h"
#include "zarn/physics/force.h"
#include "zarn/render/particle/color.h"
#include "zarn/render/sprite.h"

namespace tools::firearms {
namespace {

using testing::FirearmsTest;
using zarn::testsupport::FakeCharacter;
using ForceSeen = std::shared_ptr<testing::Seen<zarn::physics::ForceVector>>;

class FireTest : public FirearmsTest {
protected:
    // The shooter's own generator, which a gun's jitter is drawn from.
    zarn::rng::Generator aim{23};

    // A pistol that fires exactly where it is aimed.
    static Firearm SteadyPistol() {
        zarn::rng::Generator makers(19);
        Firearm f = NewPistol(makers);
        f.Spread = 0;
        f.AmmoType = class_::LabelNormal;
        return f;
    }

    // The renderables drawn on the world heap since `from`, as lines (sprites)
    // and as burst particles by colour.
    struct Drawn {
        std::vector<std::shared_ptr<zarn::render::Sprite>> lines;
        int blood = 0;
        int debris = 0;
    };
    Drawn DrawnSince(std::size_t from) const {
        Drawn d;
        const auto added = entry->Added();
        for (std::size_t i = from; i < added.size(); ++i) {
            if (auto s = std::dynamic_pointer_cast<zarn::render::Sprite>(added[i])) d.lines.push_back(s);
            if (auto p = std::dynamic_pointer_cast<zarn::render::particle::ColorParticle>(added[i])) {
                const auto c = p->StartColor().Narrow();
                // Blood is pure red; debris is grey in every channel.
                (c.g == 0 && c.b == 0 ? d.blood : d.debris) += 1;
            }
        }
        return d;
    }
};

double Normalised(double degrees) {
    while (degrees >= 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

// A shot at nothing: a 640 px line at the muzzle's depth, no burst, no
// hit; still the recoil, the positioned sound and the noise.
TEST_F(FireTest, AMissDrawsItsFullLineAndStillRecoilsSoundsAndMakesNoise) {
    auto shooter = FakeCharacter::Make(312, -8, 16, 16, class_::LabelPlayer);
    ForceSeen recoil = SeeOn<zarn::physics::ForceVector>(shooter->ID(), "push");
    auto noise = SeeGlobal<class_::NoisePayload>("Noise");
    Firearm pistol = SteadyPistol();

    const zarn::collision::Point hit = pistol.Fire(320, 0.9, 0, shooter->ID(), aim);
    EXPECT_TRUE(hit.IsNil());
    const Drawn drawn = DrawnSince(0);
    ASSERT_EQ(drawn.lines.size(), 1u);
    EXPECT_EQ(entry->Layers(), std::vector<int>{48});
    EXPECT_EQ(drawn.lines[0]->GetDims().w, 640);
    EXPECT_EQ(drawn.lines[0]->GetX(), 320);
    frames.Step(2);
    EXPECT_EQ(DrawnSince(0).blood + DrawnSince(0).debris, 0);

    ASSERT_TRUE(recoil->WaitFor(1));
    const auto push = recoil->Values()[0];
    EXPECT_NEAR(push.X(), -1, 1e-9);
    EXPECT_NEAR(push.Y(), 0, 1e-9);
    EXPECT_EQ(push.Force, pistol.force);
    EXPECT_EQ(push.ForceValue(), pistol.Damage + pistol.AmmoPerShot);

    // 320 px right of the ears: half pan; (1000 - 320.001) / 1000 of the
    // volume range, truncated.
    ASSERT_TRUE(pistolSound->WaitForPlays(1));
    EXPECT_EQ(pistolSound->Plays()[0].pan, 5000);
    EXPECT_EQ(pistolSound->Plays()[0].volume, -3201);
    ASSERT_TRUE(noise->WaitFor(1));
    EXPECT_EQ(noise->Values()[0], (class_::NoisePayload{320, 0.9, 3}));

    // The line is gone 50 ms later.
    EXPECT_TRUE(zarn::testsupport::Eventually([&] { return drawn.lines[0]->GetLayer() == -1000; }));
}

// Shots jitter within [a - Spread, a + Spread); the target is pushed along
// the jittered direction and the shooter the opposite way.
TEST_F(FireTest, ShotsJitterWithinTheSpread) {
    auto shooter = FakeCharacter::Make(-8, -8, 16, 16, class_::LabelGoon);
    auto wall = FakeCharacter::Make(200, -400, 16, 800, class_::LabelSolid);
    ForceSeen recoil = SeeOn<zarn::physics::ForceVector>(shooter->ID(), "push");
    ForceSeen pushed = SeeOn<zarn::physics::ForceVector>(wall->ID(), "push");
    Firearm rifle = NewRifle(makers);
    rifle.Spread = 10;
    constexpr int kShots = 300;
    double lowest = 90, highest = -90;
    for (int i = 1; i <= kShots; ++i) {
        rifle.Fire(0, 0, 30, shooter->ID(), aim);
        ASSERT_TRUE(recoil->WaitFor(i));
        ASSERT_TRUE(pushed->WaitFor(i));
        const double out = Normalised(recoil->Values()[i - 1].Angle() - 180);
        EXPECT_NEAR(pushed->Values()[i - 1].Angle(), out, 1e-9);
        lowest = std::min(lowest, out);
        highest = std::max(highest, out);
    }
    EXPECT_GE(lowest, 20);
    EXPECT_LT(highest, 40);
    EXPECT_LT(lowest, 21);
    EXPECT_GT(highest, 39);
}

// A replayed run must shoot the same shots: the jitter follows the shooter's
// own generator alone, whatever else draws from the shared source between
// the shots.
TEST_F(FireTest, TheJitterFollowsTheShootersOwnGeneratorAlone) {
    auto shooter = FakeCharacter::Make(-8, -8, 16, 16, class_::LabelGoon);
    auto wall = FakeCharacter::Make(200, -400, 16, 800, class_::LabelSolid);
    ForceSeen pushed = SeeOn<zarn::physics::ForceVector>(wall->ID(), "push");
    Firearm rifle = NewRifle(makers);
    rifle.Spread = 10;
    constexpr int kShots = 20;
    const auto volley = [&](std::uint64_t sharedSeed, int from) {
        zarn::rng::Seed(sharedSeed);
        zarn::rng::Generator own(77);
        std::vector<double> angles;
        for (int i = 1; i <= kShots; ++i) {
            for (int d = 0; d < i; ++d) zarn::rng::Float64();
            rifle.Fire(0, 0, 30, shooter->ID(), own);
            EXPECT_TRUE(pushed->WaitFor(from + i));
            angles.push_back(pushed->Values()[static_cast<std::size_t>(from + i - 1)].Angle());
        }
        return angles;
    };
    const std::vector<double> first = volley(1, 0);
    const std::vector<double> second = volley(99, kShots);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.front(), first.back());
}

// One scene, one row per label that stops a shot: in each row the shot
// crosses the shooter's own spaces, a pickup, the four liquids and clean
// floor, and stops at the row's stopper.
TEST_F(FireTest, ShotsPassThroughPickupsLiquidsAndFloorAndStopAtEverythingElse) {
    struct Row {
        const char* name;
        class_::Label stopper;
    };
    const Row rows[] = {
        {"wall", class_::LabelSolid},       {"door", class_::LabelDoor},       {"grate", class_::LabelCrawlspace},
        {"foot", class_::LabelFoot},        {"player", class_::LabelPlayer},   {"guard", class_::LabelGoon},
        {"bleeding", class_::LabelBleeding}, {"robot", class_::LabelRoomba},   {"orb foot", class_::LabelOrbFoot},
    };
    const class_::Label passed[] = {class_::LabelPickup, class_::LabelSorvik, class_::LabelWater,
                                    class_::LabelFire,   class_::LabelOil};
    auto shooter = FakeCharacter::Make(-8, -8, 16, 16, class_::LabelPlayer);
    zarn::collision::Add(zarn::collision::NewLabeledSpace(-100, -100, 600, 600, class_::LabelFloor));
    std::vector<std::shared_ptr<FakeCharacter>> stoppers;
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const double y = 40.0 * static_cast<double>(r);
        zarn::collision::Add(zarn::collision::NewFullSpace(-8, y - 8, 40, 16, class_::LabelFoot, shooter->ID()));
        for (std::size_t i = 0; i < std::size(passed); ++i) {
            zarn::collision::Add(
                zarn::collision::NewLabeledSpace(40 + 20.0 * static_cast<double>(i), y - 8, 10, 16, passed[i]));
        }
        stoppers.push_back(FakeCharacter::Make(200, y - 8, 16, 16, rows[r].stopper));
    }
    Firearm pistol = SteadyPistol();
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        SCOPED_TRACE(rows[r].name);
        auto hits = SeeOn<class_::HitPayload>(stoppers[r]->ID(), "onHit");
        const zarn::collision::Point hit = pistol.Fire(0, 40.0 * static_cast<double>(r), 0, shooter->ID(), aim);
        ASSERT_FALSE(hit.IsNil());
        EXPECT_EQ(hit.Zone, stoppers[r]->Body());
        EXPECT_EQ(hit.X(), 200);
        ASSERT_TRUE(hits->WaitFor(1));
        EXPECT_EQ(hits->Values()[0], (class_::HitPayload{class_::LabelNormal, pistol.Damage}));
    }
}

// Flesh bleeds, everything else throws debris; the line ends at the hit.
TEST_F(FireTest, BodiesBleedAndWallsThrowDebris) {
    struct Case {
        const char* name;
        class_::Label label;
        bool bleeds;
    };
    const Case cases[] = {{"guard", class_::LabelGoon, true},     {"bleeding guard", class_::LabelBleeding, true},
                          {"player", class_::LabelPlayer, true},  {"wall", class_::LabelSolid, false},
                          {"robot", class_::LabelRoomba, false},  {"cover crate", class_::LabelCover, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The burst at the hit emits for a few milliseconds of wall time: on a
        // loaded machine they can pass before a frame is stepped, and it then
        // ends without a particle. Such a shot tells nothing; fire again.
        Drawn drawn;
        for (int attempt = 0; attempt < 10 && drawn.blood + drawn.debris == 0; ++attempt) {
            Fresh();
            auto shooter = FakeCharacter::Make(-8, -8, 16, 16, class_::LabelGoon);
            FakeCharacter::Make(100, -50, 16, 100, c.label);
            Firearm pistol = SteadyPistol();
            const std::size_t before = entry->Count();
            pistol.Fire(0, 0, 0, shooter->ID(), aim);
            frames.Step(3);
            drawn = DrawnSince(before);
        }
        ASSERT_EQ(drawn.lines.size(), 1u);
        EXPECT_EQ(drawn.lines[0]->GetDims().w, 100);
        EXPECT_GT(c.bleeds ? drawn.blood : drawn.debris, 0);
        EXPECT_EQ(c.bleeds ? drawn.debris : drawn.blood, 0);
    }
}

// The knife strikes every space within 20 px, in front of or behind one
// another, but the player's body, feet, doors and clean floor; each with
// the pierce kind for 10.
TEST_F(FireTest, TheStabReachesEverythingWithinTwentyPixels) {
    struct Target {
        const char* name;
        double x;
        class_::Label label;
        bool struck;
    };
    const Target targets[] = {
        {"guard in front", 4, class_::LabelGoon, true},  {"crate behind it", 12, class_::LabelSolid, true},
        {"door", 6, class_::LabelDoor, false},           {"foot", 2, class_::LabelFoot, false},
        {"player", 8, class_::LabelPlayer, false},       {"floor", -30, class_::LabelFloor, false},
        {"robot out of reach", 21, class_::LabelRoomba, false},
    };
    auto holder = FakeCharacter::Make(-40, -40, 8, 8, class_::LabelGoon);
    std::vector<std::shared_ptr<testing::Seen<class_::HitPayload>>> seen;
    std::vector<std::shared_ptr<FakeCharacter>> made;
    for (const Target& t : targets) {
        made.push_back(FakeCharacter::Make(t.x, -4, t.label == class_::LabelFloor ? 100 : 4, 8, t.label));
        seen.push_back(SeeOn<class_::HitPayload>(made.back()->ID(), "onHit"));
    }
    auto sentinel = SeeGlobal<int>("Sentinel");
    Firearm knife = NewKnife();
    const std::size_t before = entry->Count();
    const zarn::collision::Point first = knife.Fire(0, 0, 0, holder->ID(), aim);
    ASSERT_FALSE(first.IsNil());
    EXPECT_EQ(first.Zone, made[5]->Body()) << "the floor is met first, and returned though skipped";

    for (std::size_t i = 0; i < std::size(targets); ++i) {
        if (targets[i].struck) {
            ASSERT_TRUE(seen[i]->WaitFor(1)) << targets[i].name;
            EXPECT_EQ(seen[i]->Values(), (std::vector<class_::HitPayload>{{class_::LabelPierce, 10}}));
        }
    }
    zarn::event::Trigger("Sentinel", 1);
    ASSERT_TRUE(sentinel->WaitFor(1));
    for (std::size_t i = 0; i < std::size(targets); ++i) {
        EXPECT_TRUE(targets[i].struck || seen[i]->Values().empty()) << targets[i].name;
    }
    frames.Step(3);
    const Drawn drawn = DrawnSince(before);
    EXPECT_TRUE(drawn.lines.empty());
    EXPECT_GT(drawn.blood, 0);
    EXPECT_GT(drawn.debris, 0);
    ASSERT_TRUE(knifeSound->WaitForPlays(1));
    EXPECT_EQ(knifeSound->Plays()[0].pan, 0);
    EXPECT_EQ(knifeSound->Plays()[0].volume, 0);
}

// A spray starts its chemical spray and its sound, and neither pushes its
// sprayer nor raises "Noise".
TEST_F(FireTest, SpraysNeitherRecoilNorMakeNoise) {
    auto sprayer = FakeCharacter::Make(-8, -8, 16, 16, class_::LabelTrashcan);
    ForceSeen pushes = SeeOn<zarn::physics::ForceVector>(sprayer->ID(), "push");
    auto noise = SeeGlobal<class_::NoisePayload>("Noise");
    Firearm spray = NewSorvikSpray(makers);
    spray.Range = 100;
    const zarn::collision::Point none = spray.Fire(-640, 0, 0, sprayer->ID(), aim);
    EXPECT_TRUE(none.IsNil());
    ASSERT_TRUE(spraySound->WaitForPlays(1));
    EXPECT_EQ(spraySound->Plays()[0].pan, -10000);
    EXPECT_EQ(spraySound->Plays()[0].volume, -6400);
    frames.Step(3);
    const Drawn drawn = DrawnSince(0);
    EXPECT_TRUE(drawn.lines.empty());
    EXPECT_GT(entry->Count(), 0u) << "the spray's particles";

    // A gun fired afterwards is the only one heard and the only push.
    Firearm pistol = SteadyPistol();
    pistol.Fire(0, 0, 90, sprayer->ID(), aim);
    ASSERT_TRUE(noise->WaitFor(1));
    ASSERT_TRUE(pushes->WaitFor(1));
    EXPECT_EQ(noise->Values().size(), 1u);
    EXPECT_EQ(noise->Values()[0], (class_::NoisePayload{0, 0, 3}));
    EXPECT_EQ(pushes->Values().size(), 1u);
}

// Guards fire on their own tasks, each from its copy of a weapon; copies
// share the force cell and the maps, and every shot arrives whole.
TEST_F(FireTest, CopiesOfOneWeaponFireOnManyTasksAtOnce) {
    constexpr int kShooters = 6;
    constexpr int kShots = 30;
    auto wall = FakeCharacter::Make(200, -400, 16, 800, class_::LabelSolid);
    auto hits = SeeOn<class_::HitPayload>(wall->ID(), "onHit");
    auto noise = SeeGlobal<class_::NoisePayload>("Noise");
    const Firearm rifle = NewRifle(makers);
    std::vector<std::thread> shooters;
    for (int s = 0; s < kShooters; ++s) {
        shooters.emplace_back([&rifle, s] {
            Firearm mine = rifle;
            zarn::rng::Generator own(static_cast<std::uint64_t>(s) + 1);
            for (int i = 0; i < kShots; ++i) mine.Fire(0, 10.0 * s, 0, zarn::event::CID{}, own);
        });
    }
    for (auto& t : shooters) t.join();
    ASSERT_TRUE(hits->WaitFor(kShooters * kShots));
    ASSERT_TRUE(noise->WaitFor(kShooters * kShots));
    for (const auto& h : hits->Values()) EXPECT_EQ(h, (class_::HitPayload{rifle.AmmoType, rifle.Damage}));
    EXPECT_EQ(rifle.force->load(), rifle.Damage + rifle.AmmoPerShot);
}

// The empty firearm fires nothing.
TEST_F(FireTest, TheEmptyFirearmFiresNothing) {
    Firearm none = NoFirearm();
    EXPECT_TRUE(none.Fire(0, 0, 0, {}, aim).IsNil());
    EXPECT_EQ(entry->Count(), 0u);
}

}  // namespace
}  // namespace tools::firearms
