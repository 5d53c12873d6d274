#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "firearms_fixture.h"
#include "support/pixel_checksum.h"
#include "tools/firearms/level_pickups.h"
#include "tools/firearms/make.h"
#include "zarn/render/sprite.h"

namespace tools::firearms {
namespace {

using testing::FirearmsTest;
using RatingPickupTest = FirearmsTest;

// Rate sums 12 Damage - 0.1 (Spread + Delay + AmmoPerShot) + 0.1 Range +
// the kinds listed; ScaleRate divides by the family's scale and clamps.
TEST_F(RatingPickupTest, ScaleRateDividesByTheFamilyAndClamps) {
    struct Case {
        const char* name;
        int damage, delay, spread, ammo, range, kinds;
        double rate, scaled;
    };
    const Case cases[] = {
        {"Rifle", 9, 1, 1, 1, 0, 1, 108.7, 1},
        {"Rifle", 4, 10, 10, 10, 0, 2, 47, 47.0 / 98},
        {"Pistol", 10, 20, 10, 10, 0, 1, 117, 117.0 / 197},
        {"Spray", 2, 3, 50, 20, 300, 1, 47.7, 47.7 / 84},
        {"Pistol", 0, 30, 19, 39, 0, 1, -7.8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Firearm f;
        f.Name = c.name;
        f.Damage = c.damage;
        f.Delay = c.delay;
        f.Spread = c.spread;
        f.AmmoPerShot = c.ammo;
        f.Range = c.range;
        f.AmmoTypes = std::make_shared<std::map<Label, bool>>();
        for (int k = 0; k < c.kinds; ++k) (*f.AmmoTypes)[class_::LabelBind + k] = true;
        EXPECT_NEAR(f.Rate(), c.rate, 1e-9);
        EXPECT_NEAR(f.ScaleRate(), c.scaled, 1e-9);
    }
}

// A weapon lying in the level: code 11, shining with its rarity, carrying a
// copy of the weapon.
TEST_F(RatingPickupTest, AFirearmPickupCarriesACopy) {
    const Firearm rifle = NewRifle(makers);
    auto p = NewPickup(40, 50, rifle);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Bonus, 11);
    EXPECT_TRUE(p->Shine());
    const auto* carried = std::any_cast<Firearm>(&p->Payload);
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->Name, "Rifle");
    EXPECT_EQ(carried->force, rifle.force);
    EXPECT_EQ(p->R->GetDims(), (zarn::render::Dims{16, 16}));
    p->Destroy();
}

// Upgrade pickups: code 17, no shine, the upgrade itself as payload, and
// each pickup its own copy of the icon; an index out of range makes none.
TEST_F(RatingPickupTest, TwoUpgradePickupsOfOneKindShowTheirOwnIcons) {
    auto a = NewUpgrade(0, 0, Cylinder);
    auto b = NewUpgrade(30, 0, Cylinder);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Bonus, 17);
    EXPECT_FALSE(a->Shine());
    EXPECT_NE(a->R, b->R);
    EXPECT_NE(a->R, upgradePickupRenderables()[Cylinder]);
    EXPECT_EQ(a->R->GetX(), 0);
    EXPECT_EQ(b->R->GetX(), 30);
    const auto upgrade = std::any_cast<std::shared_ptr<Upgrade>>(a->Payload);
    EXPECT_EQ(upgrade, Upgrades()[Cylinder]);
    const auto pa = std::dynamic_pointer_cast<zarn::render::Modifiable>(a->R)->GetRGBA();
    const auto pb = std::dynamic_pointer_cast<zarn::render::Modifiable>(b->R)->GetRGBA();
    ASSERT_TRUE(pa && pb);
    EXPECT_EQ(zarn::testsupport::PixelChecksum(*pa), zarn::testsupport::PixelChecksum(*pb)) << "the same picture";

    EXPECT_FALSE(NewUpgrade(0, 0, 5));
    EXPECT_FALSE(NewUpgrade(0, 0, -1));
    a->Destroy();
    b->Destroy();
}

}  // namespace
}  // namespace tools::firearms
