#include "tools/firearms/make.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "firearms_fixture.h"
#include "tools/firearms/bounds.h"

namespace tools::firearms {
namespace {

using testing::FirearmsTest;
using MakeTest = FirearmsTest;

constexpr int kDraws = 3000;

// Pearson's statistic of observed counts against expected probabilities.
double ChiSquare(const std::map<int, int>& observed, const std::map<int, double>& expected, int n) {
    double chi = 0;
    for (const auto& [key, p] : expected) {
        const double e = p * n;
        const auto o = observed.contains(key) ? observed.at(key) : 0;
        chi += (o - e) * (o - e) / e;
    }
    return chi;
}

// Every drawn statistic stays in [min, max): over thousands of weapons the
// maximum never shows, and the value below it does.
TEST_F(MakeTest, StatisticsStayBelowTheirMaximum) {
    struct Stat {
        const char* name;
        std::function<Firearm(zarn::rng::Source&)> make;
        int Firearm::*field;
        int min, max;
    };
    const Stat stats[] = {
        {"pistol Damage", NewPistol, &Firearm::Damage, minPistolDamage, maxPistolDamage},
        {"pistol Delay", NewPistol, &Firearm::Delay, minPistolDelay, maxPistolDelay},
        {"pistol Spread", NewPistol, &Firearm::Spread, minPistolSpread, maxPistolSpread},
        {"pistol AmmoPerShot", NewPistol, &Firearm::AmmoPerShot, minPistolAmmoPerShot, maxPistolAmmoPerShot},
        {"rifle Damage", NewRifle, &Firearm::Damage, minRifleDamage, maxRifleDamage},
        {"rifle Delay", NewRifle, &Firearm::Delay, minRifleDelay, maxRifleDelay},
        {"spray Spread", NewSpray, &Firearm::Spread, minSpraySpread, maxSpraySpread},
        {"spray Range", NewSpray, &Firearm::Range, minSprayRange, maxSprayRange},
    };
    for (const Stat& s : stats) {
        SCOPED_TRACE(s.name);
        int lowest = s.max, highest = s.min - 1;
        for (int i = 0; i < kDraws; ++i) {
            const int v = s.make(makers).*s.field;
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        EXPECT_EQ(lowest, s.min);
        EXPECT_EQ(highest, s.max - 1);
    }
}

// A weapon draws only from the generator it is made with: two generators of
// one seed make the same arsenal even when the shared source is reseeded
// and drawn from between the weapons.
TEST_F(MakeTest, OneSeedMakesOneArsenalWhateverTheSharedSourceDoes) {
    const std::function<Firearm(zarn::rng::Source&)> makes[] = {NewPistol, NewRifle, NewSpray, NewSorvikSpray};
    zarn::rng::Generator first(8);
    zarn::rng::Generator second(8);
    for (int round = 0; round < 20; ++round) {
        for (const auto& make : makes) {
            const Firearm a = make(first);
            zarn::rng::Seed(static_cast<std::uint64_t>(round) + 100);
            zarn::rng::Float64();
            const Firearm b = make(second);
            EXPECT_EQ(std::tie(a.Damage, a.Delay, a.Spread, a.Range, a.AmmoPerShot, a.AmmoType),
                      std::tie(b.Damage, b.Delay, b.Spread, b.Range, b.AmmoPerShot, b.AmmoType))
                << a.Name << " round " << round;
            EXPECT_EQ(*a.AmmoTypes, *b.AmmoTypes) << a.Name << " round " << round;
        }
    }
}

// The force cell holds Damage + AmmoPerShot from construction on, and
// copies share it and the maps.
TEST_F(MakeTest, CopiesShareTheForceAndTheMaps) {
    Firearm f = NewRifle(makers);
    EXPECT_EQ(f.force->load(), f.Damage + f.AmmoPerShot);
    Firearm copy = f;
    EXPECT_EQ(copy.force, f.force);
    EXPECT_EQ(copy.AmmoTypes, f.AmmoTypes);
    EXPECT_EQ(copy.Upgraded, f.Upgraded);
    EXPECT_EQ(copy.Upgrades, f.Upgrades);
    copy.Damage += 40;
    EXPECT_EQ(f.force->load(), f.Damage + f.AmmoPerShot);
}

// The number of kinds and the current kind follow the weights, and no
// weapon draws a kind its family may not have.
TEST_F(MakeTest, KindsFollowTheWeights) {
    struct Family {
        const char* name;
        std::function<Firearm(zarn::rng::Source&)> make;
        std::map<int, double> counts;
        std::map<int, double> current;  // empty: not checked
        std::set<Label> forbidden;
    };
    const Family families[] = {
        {"pistol",
         NewPistol,
         {{1, 0.8}, {2, 0.2}},
         {{class_::LabelBind, 0.36}, {class_::LabelSleep, 0.34}, {class_::LabelNormal, 0.27}, {class_::LabelPierce, 0.03}},
         {class_::LabelLaser}},
        {"rifle", NewRifle, {{1, 20.0 / 21}, {2, 1.0 / 21}}, {}, {class_::LabelPierce, class_::LabelLaser}},
        {"spray", NewSpray, {{1, 20.0 / 21}, {2, 1.0 / 21}}, {}, {class_::LabelSorvik, class_::LabelSmoke}},
    };
    // 0.1% critical values of chi-square with 1 and 3 degrees of freedom.
    const std::map<std::size_t, double> critical{{2, 10.83}, {4, 16.27}};
    for (const Family& fam : families) {
        SCOPED_TRACE(fam.name);
        std::map<int, int> counts, current;
        for (int i = 0; i < kDraws; ++i) {
            const Firearm f = fam.make(makers);
            int usable = 0;
            for (const auto& [kind, on] : *f.AmmoTypes) {
                usable += on;
                EXPECT_FALSE(fam.forbidden.contains(kind)) << kind;
            }
            EXPECT_TRUE(f.AmmoTypes->at(f.AmmoType));
            ++counts[usable];
            ++current[f.AmmoType];
        }
        EXPECT_LT(ChiSquare(counts, fam.counts, kDraws), critical.at(fam.counts.size())) << counts[1] << " " << counts[2];
        if (!fam.current.empty()) {
            EXPECT_LT(ChiSquare(current, fam.current, kDraws), critical.at(fam.current.size()));
        }
    }
}

// Trash cans' sprayers fire sorvik only, whatever the sprayer draw chose.
TEST_F(MakeTest, SorvikSpraysFireSorvikOnly) {
    for (int i = 0; i < 200; ++i) {
        const Firearm f = NewSorvikSpray(makers);
        EXPECT_EQ(*f.AmmoTypes, (std::map<Label, bool>{{class_::LabelSorvik, true}}));
        EXPECT_EQ(f.AmmoType, class_::LabelSorvik);
        EXPECT_GE(f.Range, minSprayRange);
    }
}

// The level generator's redraw replaces the kinds and keeps the current
// one; more than five, or none, leaves no kind.
TEST_F(MakeTest, RedrawingKindsGivesExactlyTheCountAsked) {
    struct Case {
        int n;
        std::size_t want;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{5, 5}, Case{6, 0}}) {
        SCOPED_TRACE(c.n);
        Firearm pistol = NewPistol(makers);
        const Label before = pistol.AmmoType;
        const auto oldMap = pistol.AmmoTypes;
        pistol.NewPistolAmmoUsage(c.n, makers);
        EXPECT_EQ(pistol.AmmoTypes->size(), c.want);
        EXPECT_NE(pistol.AmmoTypes, oldMap);
        EXPECT_EQ(pistol.AmmoType, before);
        Firearm spray = NewSpray(makers);
        spray.NewSprayAmmoUsage(c.n, makers);
        EXPECT_EQ(spray.AmmoTypes->size(), c.want);
        for (const auto& [kind, on] : *spray.AmmoTypes) EXPECT_TRUE(kind >= 26 || kind == 20) << kind;
        Firearm rifle = NewRifle(makers);
        rifle.NewRifleAmmoUsage(c.n, makers);
        EXPECT_EQ(rifle.AmmoTypes->size(), c.want);
    }
}

// The templates' fixed fields.
TEST_F(MakeTest, TemplatesKeepTheirFixedFields) {
    struct Case {
        const char* name;
        Firearm f;
        std::string anim;
        double volume;
    };
    const Case cases[] = {{"Knife", NewKnife(), "stab", 0},
                          {"Pistol", NewPistol(makers), "pistol", 3},
                          {"Rifle", NewRifle(makers), "rifle", 4},
                          {"Spray", NewSpray(makers), "rifle", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.f.Name, c.name);
        EXPECT_EQ(c.f.Anim, c.anim);
        EXPECT_EQ(c.f.Volume, c.volume);
        EXPECT_EQ(c.f.sounds, 1);
        ASSERT_TRUE(c.f.Icon);
        EXPECT_EQ(c.f.Icon->GetDims().w, 32);
        EXPECT_FALSE(c.f.IsNil());
    }
    const Firearm knife = NewKnife();
    EXPECT_EQ(knife.Delay, 25);
    EXPECT_EQ(knife.AmmoType, class_::LabelKnife);
    EXPECT_FALSE(knife.AmmoTypes);
    EXPECT_FALSE(knife.Upgraded);
    EXPECT_EQ(knife.force->load(), 0);
    EXPECT_TRUE(NoFirearm().IsNil());
}

}  // namespace
}  // namespace tools::firearms
