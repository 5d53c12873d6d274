/*
 * Checks how goodies turn into pickups. ConvertGoody gives each goody kind and parameter a bonus
 * code and a payload, and upgrades are picked from the Upgrades table by their parameter. Goodies
 * chosen by ChooseGoodies always convert to codes the player's pickup handling knows, and their
 * firearms carry stats that match the goody's parameters. GenerateGoodies is checked against
 * ChooseGoodies on an equally seeded generator, pickup by pickup. The fixture loads the images
 * after the firearm setup.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <vector>

#include "structure/goody.h"
#include "structure/goody_pickups.h"
#include "tools/firearms/firearm.h"
#include "tools/firearms/firearms_fixture.h"
#include "tools/firearms/icons.h"
#include "tools/firearms/upgrade.h"
#include "zarn/render/batchload.h"
#include "zarn/render/images.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

// The bonus codes that the player's pickup handling understands.
const std::set<int>& KnownCodes() {
    // The set is built once, on the first call; codes 23 to 34 form one run, and the rest are
    // listed one by one.
    static const std::set<int> codes = [] {
        std::set<int> c{11, 17, 18, 6, 12, 13, 14, 15};
        for (int code = 23; code <= 34; ++code) c.insert(code);
        return c;
    }();
    return codes;
}

class GoodyPickupsTest : public tools::firearms::testing::FirearmsTest {
protected:
    void SetUp() override {
        FirearmsTest::SetUp();
        ASSERT_TRUE(zarn::render::BatchLoad(zarn::render::ImageDir()));
    }
};

TEST_F(GoodyPickupsTest, EachKindBecomesItsPickup) {
    struct Case {
        int typ;
        double v;
        int bonus;
    };
    // Each row gives a kind, its first parameter and the bonus code expected. Ammo, special ammo
    // and grenades try several values to reach each of their ranges: for example, GoodyAmmo with
    // 0.1 gives 32 and with 0.8 gives 25.
    const Case cases[] = {
        {GoodyRation, 0.5, 6},        {GoodyAmmo, 0.1, 32},         {GoodyAmmo, 0.35, 29},
        {GoodyAmmo, 0.65, 23},        {GoodyAmmo, 0.7, 24},         {GoodyAmmo, 0.8, 25},
        {GoodySpecialAmmo, 0.1, 27},  {GoodySpecialAmmo, 0.2, 33},  {GoodySpecialAmmo, 0.5, 30},
        {GoodySpecialAmmo, 0.6, 31},  {GoodySpecialAmmo, 0.75, 26}, {GoodySpecialAmmo, 0.99, 34},
        {GoodyGrenade, 0.1, 13},      {GoodyGrenade, 0.25, 15},     {GoodyGrenade, 0.7, 12},
        {GoodyGrenade, 0.8, 14},      {GoodyUpgrade, 0.5, 17},
    };
    for (const Case& c : cases) {
        // Conversion leaves the pickup at the origin with no shine.
        const auto p = ConvertGoody(MakeGoody(c.typ, {c.v}), makers);
        ASSERT_TRUE(p) << c.typ << " " << c.v;
        EXPECT_EQ(p->Bonus, c.bonus) << c.typ << " " << c.v;
        EXPECT_EQ(p->Shine(), nullptr);
        EXPECT_EQ(p->X(), 0);
        EXPECT_EQ(p->Y(), 0);
    }
    // Kind 8 has no pickup, so conversion gives null rather than some default.
    EXPECT_EQ(ConvertGoody(MakeGoody(8, {0.5}), makers), nullptr);
}

TEST_F(GoodyPickupsTest, UpgradesByTheirNumberFiveCountingAsFour) {
    // The parameter is truncated to an index into Upgrades: 2.5 gives 2 and 4.99 gives 4, and 5.0
    // also lands on 4.
    for (const auto& [v, index] : std::vector<std::pair<double, int>>{{0.2, 0}, {2.5, 2}, {4.99, 4}, {5.0, 4}}) {
        const auto p = ConvertGoody(MakeGoody(GoodyUpgrade, {v}), makers);
        ASSERT_TRUE(p);
        // The pointer form of any_cast gives null when the payload holds another type, so the
        // assert below can report the value instead of the test throwing.
        const auto* u = std::any_cast<std::shared_ptr<tools::firearms::Upgrade>>(&p->Payload);
        ASSERT_TRUE(u) << v;
        EXPECT_EQ(*u, tools::firearms::Upgrades()[static_cast<std::size_t>(index)]) << v;
    }
}

TEST_F(GoodyPickupsTest, GeneratedPickupsAreKnownAndFirearmsKeepTheChoosersBounds) {
    int firearms = 0;
    for (int seed = 1; seed <= 3; ++seed) {
        for (int difficulty : {0, 2}) {
            zarn::rng::Generator g(static_cast<std::uint64_t>(seed));
            const auto goodies = ChooseGoodies(4, 10, difficulty, g);
            for (const Goody& goody : goodies) {
                const auto p = ConvertGoody(goody, g);
                ASSERT_TRUE(p);
                EXPECT_TRUE(KnownCodes().contains(p->Bonus)) << p->Bonus;
                // Kinds from GoodyPistol on are firearms; the earlier kinds only need a known
                // code.
                if (goody.typ < GoodyPistol) continue;
                ++firearms;
                EXPECT_EQ(p->Bonus, 11);
                const auto* f = std::any_cast<tools::firearms::Firearm>(&p->Payload);
                ASSERT_TRUE(f);
                const int stats[] = {f->Damage, f->Delay, f->Spread, f->AmmoPerShot, f->Range};
                // Damage, delay, spread and ammo per shot come from parameters 1 to 4, and only a
                // sprayer also checks range, its parameter 5. Each stat lies in [min, max) and
                // equals the truncated parameter.
                for (std::size_t i = 0; i < 4 + (goody.typ == GoodySprayer ? 1 : 0); ++i) {
                    EXPECT_GE(stats[i], goody.min()[i + 1]) << goody.vars.String();
                    EXPECT_LT(stats[i], goody.max()[i + 1]) << goody.vars.String();
                    EXPECT_EQ(stats[i], static_cast<int>(goody.vars[i + 1]));
                }
                EXPECT_EQ(f->Volume, 3);
                // The weapon's own kinds, redrawn: as many as the goody says.
                ASSERT_TRUE(f->AmmoTypes);
                EXPECT_EQ(f->AmmoTypes->size(), static_cast<std::size_t>(goody.vars[0]));
                for (const auto& [kind, usable] : *f->AmmoTypes) EXPECT_GE(kind, 19);
            }
        }
    }
    EXPECT_GT(firearms, 0);
    // The list's pickups, in order.
    zarn::rng::Generator a(9);
    zarn::rng::Generator b(9);
    const auto goodies = ChooseGoodies(2, 5, 1, a);
    const auto pickups = GenerateGoodies(2, 5, 1, b);
    ASSERT_EQ(pickups.size(), goodies.size());
    for (std::size_t i = 0; i < goodies.size(); ++i) {
        if (goodies[i].typ == GoodyRation) {
            EXPECT_EQ(pickups[i]->Bonus, 6);
        }
        if (goodies[i].typ >= GoodyPistol) {
            EXPECT_EQ(pickups[i]->Bonus, 11);
        }
    }
}

}  // namespace
}  // namespace structure
