/*
 * Checks what the HUD draws for health, device charge, panels, counters and radar. HudWidths
 * checks the width functions directly. The HudScreenTest cases build a HUD on the HudTest fixture,
 * raise events and wait for their handlers. They then paint the HUD heap and count same-coloured
 * pixels along fixed rows with Run, or read the texts and layers the heap holds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "hud_fixture.h"
#include "scenes/hud_widths.h"
#include "zarn/render/boxes.h"
#include "zarn/render/text.h"

namespace scenes::testing {
namespace {

using namespace std::chrono_literals;
using zarn::render::Color;

// The health fill's translucent red over the black the screen starts as.
constexpr Color FillOnBlack{200, 0, 0, 255};
// Rows that cross the health fill and the two charge bars; every pixel count below runs along one
// of them.
constexpr int FillRow = 446;
constexpr int ChargeRow = 441;

TEST(HudWidths, FillAndChargeStayInsideTheirFrames) {
    struct Case {
        int value;
        int health;
        int charge;
    };
    // Each row is a value, then its health width, then its charge width. Health caps at 117 from
    // 100 up, and charge caps at 51 from 9999 up. Zero and negative values give 0, and a value of
    // 1 still draws something.
    for (const Case c : std::vector<Case>{{100, 117, 1},
                                          {1, 2, 1},
                                          {0, 0, 0},
                                          {-5, 0, 0},
                                          {150, 117, 1},
                                          {10000, 117, 51},
                                          {9999, 117, 51},
                                          {196, 117, 1},
                                          {20000, 117, 51}}) {
        EXPECT_EQ(HealthFillWidth(c.value), c.health) << c.value;
        EXPECT_EQ(ChargeWidth(c.value), c.charge) << c.value;
    }
}

class HudScreenTest : public HudTest {};

TEST_F(HudScreenTest, BarsShowTheirWidthsOnTheHudHeap) {
    Add(HudScene::Level);
    struct Case {
        int health;
        int fill;
    };
    for (const Case c : std::vector<Case>{{100, 117}, {1, 2}, {0, 0}, {150, 117}, {37, 44}}) {
        Raise("PlayerHurt", c.health);
        const auto screen = Screen();
        // The fill starts at FillX and grows rightwards; 37 health draws 44 pixels.
        EXPECT_EQ(Run(screen, HudLayout::FillX, FillRow, 1, FillOnBlack), c.fill) << "health " << c.health;
        // Never past the window of the frame, whatever the health.
        EXPECT_NE(screen.At(HudLayout::FillX + HealthMaxWidth, FillRow), FillOnBlack);
    }
    struct Charge {
        int charge;
        int width;
    };
    // Both events carry the same charge, so each bar is expected at the same width: the left
    // counted rightwards from 269, the right leftwards from 374.
    for (const Charge c : std::vector<Charge>{{10000, 51}, {1, 1}, {0, 0}, {5000, 26}}) {
        Raise("DeviceBatteryChange", c.charge);
        Raise("SubDeviceBatteryChange", c.charge);
        const auto screen = Screen();
        EXPECT_EQ(Run(screen, 269, ChargeRow, 1, ActiveChargeColor), c.width) << "left " << c.charge;
        EXPECT_EQ(Run(screen, 374, ChargeRow, -1, SecondChargeColor), c.width) << "right " << c.charge;
    }
}

TEST_F(HudScreenTest, NoHealthEmptiesTheBarUntilTheNextHurt) {
    Add(HudScene::Level);
    // A negative health leaves the bar empty; the next hurt at 50 draws 59 pixels.
    Raise("PlayerHurt", -3);
    EXPECT_EQ(Run(Screen(), HudLayout::FillX, FillRow, 1, FillOnBlack), 0);
    Raise("PlayerHurt", 50);
    EXPECT_EQ(Run(Screen(), HudLayout::FillX, FillRow, 1, FillOnBlack), 59);
}

TEST_F(HudScreenTest, ASwapMovesTheActiveColourAndEachDeviceKeepsItsBar) {
    Add(HudScene::Level);
    Raise("DeviceSwap", class_::DeviceSwapPayload{2000, 10000});
    auto screen = Screen();
    // Slot 0 is now the device that was second: it stays on the right bar,
    // drawn as the active one.
    EXPECT_EQ(Run(screen, 269, ChargeRow, 1, SecondChargeColor), 51);
    // The swap's 2000 charge draws 11 pixels and its 10000 draws the full 51.
    EXPECT_EQ(Run(screen, 374, ChargeRow, -1, ActiveChargeColor), 11);

    // The battery event now changes the device on the right bar: 4000 gives 21 pixels.
    Raise("DeviceBatteryChange", 4000);
    screen = Screen();
    EXPECT_EQ(Run(screen, 374, ChargeRow, -1, ActiveChargeColor), 21) << "grows leftwards from 375";
    EXPECT_EQ(Run(screen, 269, ChargeRow, 1, SecondChargeColor), 51);

    // Swapped back, and the active device dropped: the left bar is empty.
    Raise("DeviceSwap", class_::DeviceSwapPayload{10000, 0});
    screen = Screen();
    EXPECT_EQ(Run(screen, 269, ChargeRow, 1, ActiveChargeColor), 51);
    EXPECT_EQ(Run(screen, 374, ChargeRow, -1, SecondChargeColor), 0);
}

// What the element shows and whether it is drawn.
bool Shown(const std::shared_ptr<ui::UI>& element) {
    // A null renderable counts as not shown.
    auto r = element->GetRenderable();
    return r && r->GetLayer() != zarn::render::UndrawLayer;
}

TEST_F(HudScreenTest, HiddenBehindTheInventoryTheGrenadePanelTakesItsNewIconOnShow) {
    Add(HudScene::Level);
    const auto panels = unit.hud->Panels();
    Raise("HideUI", true);
    for (const auto& p : panels) EXPECT_FALSE(Shown(p));

    // Copied once so that the panel can be checked to hold this very pointer.
    const auto icon = tools::grenades::NewFlashGrenade().Icon->Copy();
    Raise("GrenadeUpdate", icon);
    EXPECT_EQ(panels[3]->GetRenderable(), icon);
    EXPECT_FALSE(Shown(panels[3])) << "seen only once the HUD shows again";

    Raise("HideUI", false);
    for (const auto& p : panels) EXPECT_TRUE(Shown(p));
    EXPECT_EQ(panels[3]->GetRenderable(), icon);
}

// Ammo and grenades are set before Add, so the counters start from them; texts come grenades
// first, then rounds.
TEST_F(HudScreenTest, CountersFollowTheKitLiveAndAnUnlimitedSlotReadsMinusOne) {
    const int slot = characters::AmmoSlot(player->GetFirearm(0).AmmoType);
    ASSERT_GE(slot, 0);
    player->SetAmmo(slot, 12);
    player->GetGrenade(0).Ammo->store(2);
    Add(HudScene::Level);
    using Texts_ = std::vector<std::string>;
    EXPECT_EQ(Texts(), (Texts_{"2", "12"})) << "grenades, then rounds";
    player->SetAmmo(slot, 7);
    player->GetGrenade(0).Ammo->store(1);
    // The counters read the kit directly, so changes show without any event.
    EXPECT_EQ(Texts(), (Texts_{"1", "7"})) << "spending needs no event";
    player->SetAmmo(slot, characters::AmmoUnlimited);
    EXPECT_EQ(Texts(), (Texts_{"1", "-1"}));
    // EquipmentChange with true hides both counters, and with no payload shows them again.
    Raise("EquipmentChange", true);
    EXPECT_EQ(Texts(), Texts_{}) << "hidden counters";
    Raise("EquipmentChange");
    EXPECT_EQ(Texts(), (Texts_{"1", "-1"}));
    Raise("HideUI", true);
    EXPECT_EQ(Texts(), Texts_{});
    Raise("HideUI", false);
    EXPECT_EQ(Texts(), (Texts_{"1", "-1"}));
}

// The outage starts at the first RadarDown; a second one 6 s later does not extend it, so the
// radar returns 10 s after the first.
TEST_F(HudScreenTest, AnOutageHidesTheRadarForTenSecondsFromItsFirstHit) {
    Add(HudScene::Level);
    const auto radar = unit.hud->Radar();
    Raise("RadarDown");
    EXPECT_FALSE(unit.hud->RadarActive());
    EXPECT_EQ(radar->GetLayer(), zarn::render::UndrawLayer);
    clock.Advance(6s);
    Raise("RadarDown");
    clock.Advance(4s);
    EXPECT_TRUE(unit.hud->RadarActive()) << "10 s after the first of the burst";
    EXPECT_EQ(radar->GetLayer(), ui::ElementLayer);

    // Shown with the HUD while down, the radar stays switched off until its
    // wait ends.
    Raise("RadarDown");
    // Showing the HUD puts the radar back on its layer, but RadarActive stays false until the
    // outage's 10 s are over.
    Raise("HideUI", true);
    Raise("HideUI", false);
    EXPECT_EQ(radar->GetLayer(), ui::ElementLayer);
    EXPECT_FALSE(unit.hud->RadarActive());
    clock.Advance(10s);
    EXPECT_TRUE(unit.hud->RadarActive());

    // Each RadarTrigger flips the radar's layer: the first hides it, the second shows it again.
    Raise("RadarTrigger");
    EXPECT_EQ(radar->GetLayer(), zarn::render::UndrawLayer);
    Raise("RadarTrigger");
    EXPECT_EQ(radar->GetLayer(), ui::ElementLayer);
}

// The hub's HUD ignores both events: the fill still matches the player's own health and the radar
// stays active.
TEST_F(HudScreenTest, TheHubBindsNoHealthOrOutage) {
    Add(HudScene::Hub);
    Raise("PlayerHurt", 10);
    Raise("RadarDown");
    EXPECT_TRUE(unit.hud->RadarActive());
    EXPECT_EQ(Run(Screen(), HudLayout::FillX, FillRow, 1, FillOnBlack), HealthFillWidth(player->Health()));
}

}  // namespace
}  // namespace scenes::testing
