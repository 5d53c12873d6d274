#include "tools/firearms/upgrade.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "firearms_fixture.h"
#include "tools/firearms/firearm.h"
#include "tools/firearms/make.h"

namespace tools::firearms {
namespace {

using testing::FirearmsTest;
using UpgradeTest = FirearmsTest;

Firearm Known() {
    zarn::rng::Generator makers(19);  // what it draws is set below
    Firearm f = NewPistol(makers);
    f.Damage = 7;
    f.Delay = 7;
    f.Spread = 7;
    f.Volume = 3;
    f.AmmoType = class_::LabelBind;
    f.AmmoTypes = std::make_shared<std::map<Label, bool>>(std::map<Label, bool>{{class_::LabelBind, true}});
    return f;
}

// Each upgrade works once per weapon: the first changes what it names (by
// integer halving where it halves), the second returns false and changes
// nothing; the weapon keeps a copy of each applied upgrade.
TEST_F(UpgradeTest, EachUpgradeAppliesOncePerWeapon) {
    struct Case {
        const char* name;
        UpgradeIndex index;
        std::function<void(Firearm&)> expect;
    };
    const Case cases[] = {
        {"scope", Scope, [](Firearm& f) { EXPECT_EQ(f.Damage, 12); }},
        {"stock", Stock, [](Firearm& f) { EXPECT_EQ(f.Spread, 3); }},
        {"sorvik magazine", SorvikMagazine,
         [](Firearm& f) {
             EXPECT_EQ(*f.AmmoTypes, (std::map<Label, bool>{{class_::LabelBind, true}, {class_::LabelSorvik, true}}));
             EXPECT_EQ(f.AmmoType, class_::LabelBind) << "29 never becomes a gun's current kind";
         }},
        {"cylinder", Cylinder, [](Firearm& f) { EXPECT_EQ(f.Delay, 3); }},
        {"silencer", Silencer, [](Firearm& f) { EXPECT_EQ(f.Volume, 1.5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Firearm f = Known();
        const Upgrade& u = *Upgrades()[c.index];
        ASSERT_TRUE(f.AddUpgrade(u));
        c.expect(f);
        const Firearm after = f;
        EXPECT_FALSE(f.AddUpgrade(u));
        c.expect(f);
        EXPECT_EQ(f.Damage, after.Damage);
        EXPECT_EQ(f.Spread, after.Spread);
        EXPECT_EQ(f.Delay, after.Delay);
        EXPECT_EQ(f.Volume, after.Volume);
        ASSERT_EQ(f.Upgrades->size(), 1u);
        const Upgrade& kept = f.Upgrades->front();
        EXPECT_NE(kept.XCell(), u.XCell()) << "a copy with its own cells";
        EXPECT_EQ(kept.X(), u.X());
        EXPECT_EQ(kept.Y(), u.Y());
        EXPECT_NE(kept.R, u.R);
    }
}

// Cylinder on Delay 1 gives 0; the sorvik magazine raises the rating by 1;
// the silencer has no floor.
TEST_F(UpgradeTest, EdgesOfTheEffects) {
    Firearm f = Known();
    f.Delay = 1;
    EXPECT_TRUE(EnhanceCylinder(f));
    EXPECT_EQ(f.Delay, 0);

    Firearm g = Known();
    const double before = g.Rate();
    EXPECT_TRUE(AddSorvik(g));
    EXPECT_DOUBLE_EQ(g.Rate(), before + 1);

    Firearm quiet = Known();
    quiet.Volume = 1;
    EXPECT_TRUE(AddSilencer(quiet));
    EXPECT_EQ(quiet.Volume, -0.5);
}

// The knife and the empty firearm take no upgrade.
TEST_F(UpgradeTest, TheKnifeAndTheEmptyFirearmRefuseUpgrades) {
    Firearm knife = NewKnife();
    Firearm none = NoFirearm();
    for (const auto& u : Upgrades()) {
        EXPECT_FALSE(knife.AddUpgrade(*u));
        EXPECT_FALSE(none.AddUpgrade(*u));
    }
    EXPECT_EQ(knife.Damage, 0);
    EXPECT_EQ(knife.Delay, 25);
}

// Applied to one value, an upgrade shows on its copies: they share the
// maps and the list.
TEST_F(UpgradeTest, CopiesShareWhatWasApplied) {
    Firearm f = Known();
    Firearm copy = f;
    ASSERT_TRUE(f.AddUpgrade(*Upgrades()[Scope]));
    EXPECT_FALSE(copy.AddUpgrade(*Upgrades()[Scope]));
    EXPECT_EQ(copy.Upgrades->size(), 1u);
}

// InitFirearms builds the upgrades at their panel offsets and loads every
// icon once; a second call changes nothing.
TEST_F(UpgradeTest, InitFirearmsLoadsOnce) {
    struct Offset {
        UpgradeIndex index;
        double x, y;
    };
    for (const Offset o : {Offset{Scope, 5, 5}, Offset{Stock, 5, 40}, Offset{SorvikMagazine, 40, 40},
                           Offset{Cylinder, 20, 20}, Offset{Silencer, 40, 5}}) {
        const auto& u = Upgrades()[o.index];
        ASSERT_TRUE(u);
        EXPECT_EQ(u->X(), o.x);
        EXPECT_EQ(u->Y(), o.y);
        EXPECT_EQ(u->R->GetDims(), (zarn::render::Dims{32, 32}));
    }
    for (const IconList* list : {&ammoRenderables(), &sprayRenderables(), &upgradePickupRenderables()}) {
        for (const Icon& icon : *list) {
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->GetDims(), (zarn::render::Dims{16, 16}));
        }
    }
    for (const IconList* list : {&lAmmoRenderables(), &lSprayRenderables()}) {
        for (const Icon& icon : *list) {
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->GetDims(), (zarn::render::Dims{64, 64}));
        }
    }
    ASSERT_TRUE(bkgd());
    EXPECT_TRUE(firearmsInit());
    const auto scope = Upgrades()[Scope];
    InitFirearms();
    EXPECT_EQ(Upgrades()[Scope], scope);
}

}  // namespace
}  // namespace tools::firearms
