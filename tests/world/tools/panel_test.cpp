// The inventory panels of firearms, devices and grenades, and the
// ammunition counters: where every piece lands, and what a click on them
// raises.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/devices/make.h"
#include "tools/firearms/ammo_counters.h"
#include "tools/firearms/ammo_kinds.h"
#include "tools/firearms/icons.h"
#include "tools/firearms/make.h"
#include "tools/grenades/make.h"
#include "support/pixel_checksum.h"
#include "tools/panel_fixture.h"
#include "zarn/collision/space.h"
#include "zarn/event/pending.h"
#include "zarn/mouse/event.h"
#include "zarn/mouse/index.h"
#include "zarn/render/color_mods.h"
#include "zarn/render/rgba.h"
#include "zarn/render/sprite.h"
#include "zarn/render/boxes.h"
#include "zarn/render/drawstack.h"

namespace tools {
namespace {

using firearms::Firearm;
using firearms::UpgradeIndex;
using testing::EventLog;
using zarn::render::Color;

using KindMap = std::map<class_::Label, bool>;

// A pistol of known numbers that fires bind and normal rounds, with the
// upgrades given applied in order.
Firearm Pistol(const std::vector<UpgradeIndex>& upgrades = {}) {
    zarn::rng::Generator makers(19);  // what it draws is set below
    Firearm f = firearms::NewPistol(makers);
    f.Damage = 10;
    f.AmmoPerShot = 2;
    f.Spread = 8;
    f.Delay = 20;
    f.AmmoTypes = std::make_shared<KindMap>(KindMap{{class_::LabelBind, true}, {class_::LabelNormal, true}});
    // Bind is the selected kind; both bind and normal are marked usable.
    f.AmmoType = class_::LabelBind;
    // Each upgrade must be accepted, or the expected numbers in the tests below would not hold.
    for (UpgradeIndex u : upgrades) EXPECT_TRUE(f.AddUpgrade(*firearms::Upgrades()[u]));
    return f;
}

class PanelLayoutTest : public testing::PanelTest {};

TEST_F(PanelLayoutTest, FirearmPanelsPlaceEveryPieceOnTheHud) {
    // Scope and cylinder: Damage 15, Delay 10; rate 180 of a pistol's 197.
    const Firearm f = Pistol({firearms::Scope, firearms::Cylinder});
    // Five kind icons in two columns: x 484 at y 369, 386 and 403 (17 apart), then x 501 at y 379
    // and 396.
    const std::string kinds =
        "16x16 (484,369) layer 7\n"
        "16x16 (484,386) layer 7\n"
        "16x16 (484,403) layer 7\n"
        "16x16 (501,379) layer 7\n"
        "16x16 (501,396) layer 7\n";
    // Stat lines start at x 522, 12 apart from y 379, and the name sits 10 above at (450,369).
    // Damage and Delay are in f1 because the upgrades changed them.
    const std::string rest =
        "32x32 (455,384) layer 8\n"
        "32x32 (470,399) layer 8\n"
        "text \"15 Damage\" (522,379) layer 7 f1\n"
        "text \"2 Ammo Use\" (522,391) layer 7 f0\n"
        "text \"8 Spread\" (522,403) layer 7 f0\n"
        "text \"10 Delay\" (522,415) layer 7 f1\n"
        "text \"Pistol\" (450,369) layer 7 f0\n";
    // The icon box sits at the given point, one layer above the layer passed in (6 gives 7).
    const std::string icon = "box (450,379) 32x32 shows 32x32 (450,379) layer 7\n";

    // The inactive panel is only the icon and a 52x52 background, 10 left and 11 above. The active
    // background sits 23 above and shows a 160x64 picture in a 52x52 box. The bind panel gives
    // every kind its own 32x32 box and a 160x64 background box.
    EXPECT_EQ(Describe(f.InactiveRender(450, 379, 6, {f0, f1})),
              icon + "box (440,368) 52x52 shows 52x52 of (232,187,50,255) (440,368) layer 6\n");
    EXPECT_EQ(Describe(f.ActiveRender(450, 379, 6, {f0, f1})),
              kinds + rest + icon + "box (440,356) 52x52 shows 160x64 of (232,187,50,255) (440,356) layer 6\n");
    EXPECT_EQ(Describe(f.BindRender(450, 379, 6, {f0, f1})),
              rest +
                  "box (484,369) 32x32 shows 16x16 (484,369) layer 7\n"
                  "box (484,386) 32x32 shows 16x16 (484,386) layer 7\n"
                  "box (484,403) 32x32 shows 16x16 (484,403) layer 7\n"
                  "box (501,379) 32x32 shows 16x16 (501,379) layer 7\n"
                  "box (501,396) 32x32 shows 16x16 (501,396) layer 7\n" +
                  icon + "box (440,356) 160x64 shows 160x64 of (232,187,50,255) (440,356) layer 6\n");
}

TEST_F(PanelLayoutTest, TheStatisticAnUpgradeRaisedIsInTheSecondFont) {
    const Firearm stock = Pistol({firearms::Stock});
    // At (0,0) and layer 0, every piece is placed relative to the origin, on layer 1.
    const auto [texts, boxes] = stock.ActiveRender(0, 0, 0, {f0, f1});
    // Renderables come in order: five kinds, then the icon, then the stat lines and the name. That
    // is why the loop starts at index 6.
    ASSERT_EQ(texts.size(), 11u) << "five kinds, the stock's icon, five lines";
    std::string lines;
    for (std::size_t i = 6; i < texts.size(); ++i) lines += DescribeRenderable(*texts[i]) + "\n";
    // Only Spread changed (8 to 4), so only that line uses f1. Stats sit at x 72, 12 apart, and
    // the name sits at y -10.
    EXPECT_EQ(lines,
              "text \"10 Damage\" (72,0) layer 1 f0\n"
              "text \"2 Ammo Use\" (72,12) layer 1 f0\n"
              "text \"4 Spread\" (72,24) layer 1 f1\n"
              "text \"20 Delay\" (72,36) layer 1 f0\n"
              "text \"Pistol\" (0,-10) layer 1 f0\n");
}

TEST_F(PanelLayoutTest, KindIconsFollowTheWeaponFamilyAndFadeWhatItCannotFire) {
    struct Row {
        const char* name;
        Firearm f;
        bool sprayer;
        std::vector<bool> usable;
    };
    Firearm spray = firearms::NewSpray(makers);
    spray.AmmoTypes = std::make_shared<KindMap>(KindMap{{class_::LabelOil, true}});
    spray.AmmoType = class_::LabelOil;
    Firearm sorvikMagazine = Pistol({firearms::SorvikMagazine});
    // usable holds one flag per kind slot, in the order of the source icon list; sprayer picks
    // which list that is.
    const std::vector<Row> rows = {
        {"pistol firing bind and normal", Pistol(), false, {true, false, true, false, false}},
        {"sprayer of oil", spray, true, {true, false, false, false, false}},
        {"sorvik sprayer", firearms::NewSorvikSpray(makers), true, {false, false, false, true, false}},
        {"pistol with the sorvik magazine", sorvikMagazine, false, {true, false, true, false, false}},
        {"empty firearm", firearms::NoFirearm(), false, {false, false, false, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [renderables, boxes] = row.f.ActiveRender(0, 0, 0, {f0, f1});
        ASSERT_GE(renderables.size(), 5u);
        const auto& source = row.sprayer ? firearms::sprayRenderables() : firearms::ammoRenderables();
        for (std::size_t i = 0; i < 5; ++i) {
            auto shown = std::dynamic_pointer_cast<zarn::render::Modifiable>(renderables[i]);
            ASSERT_TRUE(shown);
            EXPECT_NE(shown, source[i]) << "a copy is placed, never the shared icon";
            const auto original = *source[i]->GetRGBA();
            // A kind the firearm cannot fire must match the source's pixels after Fade(128); a
            // usable kind matches them unchanged.
            const auto expected = row.usable[i] ? original : zarn::render::Fade(128)(original);
            EXPECT_EQ(testing::Pixels(shown), zarn::testsupport::PixelChecksum(expected))
                << "kind " << i << (row.usable[i] ? " plain" : " faded");
        }
    }
}

// The ends are grey (50,50,50) and gold (250,200,50). At 0.5 each channel lies halfway:
// (50+250)/2=150 and (50+200)/2=125.
TEST_F(PanelLayoutTest, RarityColourRunsFromGreyToGold) {
    struct Row {
        double rarity;
        Color color;
    };
    for (const Row& row : std::vector<Row>{{0, {50, 50, 50, 255}}, {0.5, {150, 125, 50, 255}},
                                           {1, {250, 200, 50, 255}}}) {
        EXPECT_EQ(firearms::RarityColor(row.rarity), row.color) << row.rarity;
    }
}

TEST_F(PanelLayoutTest, DevicePanelsWrapTheDescription) {
    const devices::Device nv = devices::NewNVGoggles();
    const std::string icon = "box (30,419) 32x32 shows 32x32 of (0,255,50,255) (30,419) layer 7\n";
    EXPECT_EQ(Describe(nv.InactiveRender(30, 419, 6, {f0})),
              icon + "box (20,408) 52x52 shows 52x52 of (60,150,80,255) (20,408) layer 6\n");
    // The description is cut every 19 characters, even mid-word: "Night-Vision Goggle" and "s.
    // Extends how far " are 19 each. Lines start at x+40 and y+3, 12 apart.
    const std::string panel =
        "text \"Night-Vision Goggle\" (70,422) layer 7 f0\n"
        "text \"s. Extends how far \" (70,434) layer 7 f0\n"
        "text \"you can see.\" (70,446) layer 7 f0\n"
        "text \"NV Goggles\" (30,409) layer 7 f0\n" +
        icon + "box (20,396) 52x52 shows 160x64 of (60,150,80,255) (20,396) layer 6\n";
    EXPECT_EQ(Describe(nv.ActiveRender(30, 419, 6, {f0})), panel);
    // For a device, the bind panel lays out exactly as the active one.
    EXPECT_EQ(Describe(nv.BindRender(30, 419, 6, {f0})), panel);

    devices::Device long45 = nv;
    // 45 characters wrap into lines of 19, 19 and 7. The third line lands at (40, 3+2*12=27), and
    // the name makes the fourth renderable.
    long45.Desc = std::string(19, 'a') + std::string(19, 'b') + std::string(7, 'c');
    const auto [lines, boxes] = long45.ActiveRender(0, 0, 0, {f0});
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(DescribeRenderable(*lines[2]), "text \"ccccccc\" (40,27) layer 1 f0");
}

TEST_F(PanelLayoutTest, TheEmptyDeviceShowsAnEmptyPanel) {
    // The empty device still builds the full panel: empty texts and a 1x1 icon.
    EXPECT_EQ(Describe(devices::NoDevice().ActiveRender(30, 419, 6, {f0})),
              "text \"\" (70,422) layer 7 f0\n"
              "text \"\" (30,409) layer 7 f0\n"
              "box (30,419) 1x1 shows 1x1 (30,419) layer 7\n"
              "box (20,396) 52x52 shows 160x64 of (60,150,80,255) (20,396) layer 6\n");
}

// Counters sit in two rows of five, 69 apart across and 70 down from (280,10). Each counter has
// two 64x64 layers and a count text offset by (20,71).
TEST_F(PanelLayoutTest, AmmunitionCountersReadTheirSlots) {
    //                               knife smoke bind sleep pierce normal laser water oil fire sorvik
    const firearms::AmmoSlots ammo{-1, 0, 250, 3, 4, 5, 6, 7, 8, 9, 10};
    const auto counters = firearms::RenderAmmo(f0, ammo, 280, 10);
    std::string expected;
    // The top row reads bind, sleep, normal, pierce and laser (250, 3, 5, 4, 6). The bottom row
    // reads oil, fire, water, sorvik and smoke (8, 9, 7, 10, 0). The knife slot is not shown.
    const std::vector<std::string> bullets = {"250", "3", "5", "4", "6"};
    const std::vector<std::string> sprays = {"8", "9", "7", "10", "0"};
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 5; ++i) {
            const std::string at = Pos(280 + 69 * i, 10 + 70 * row);
            expected += "64x64 " + at + " layer 50001\n64x64 " + at + " layer 50002\n";
            expected += "text \"" + (row == 0 ? bullets : sprays)[static_cast<std::size_t>(i)] + "\" " +
                        Pos(300 + 69 * i, 81 + 70 * row) + " layer 50002 f0\n";
        }
    }
    EXPECT_EQ(Describe(counters), expected);
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Each counter contributes three renderables, and the second of each three is the icon.
        // Only the top row is compared with lAmmoRenderables.
        auto icon = std::dynamic_pointer_cast<zarn::render::Modifiable>(counters.first[3 * k + 1]);
        EXPECT_EQ(testing::Pixels(icon), testing::Pixels(firearms::lAmmoRenderables()[k]));
        EXPECT_NE(icon, firearms::lAmmoRenderables()[k]);
    }
}

TEST_F(PanelLayoutTest, AGrenadeBoxShowsItsOwnIconAndItsUses) {
    grenades::Grenade g = grenades::NewEMPGrenade();
    // The EMP starts with 2 uses, so two takes leave "0". The count is drawn at (460+13, 429+42).
    g.TakeOne();
    g.TakeOne();
    const auto box = g.InactiveRender(f0, 460, 429, 3);
    EXPECT_EQ(Describe(box), "text \"0\" (473,471) layer 3 f0\nbox (460,429) 32x32 shows 32x32 (460,429) layer 0\n");
    EXPECT_EQ(box.second[0]->R, g.Icon) << "the grenade's own icon, not a copy";
}

// Clicks reach the boxes as the input task routes them: the latest mouse
// event is set, then "MouseReleaseOn" goes to every box under the pointer.
class PanelClickTest : public testing::PanelTest {
protected:
    // The last mouse event is set before propagating, so handlers that read it see this release.
    void Release(float x, float y, const std::string& button) {
        const zarn::mouse::Event e{x, y, button, "MouseRelease"};
        zarn::mouse::SetLastMouseEvent(e);
        zarn::mouse::Propagate("MouseReleaseOn", e);
    }
};

TEST_F(PanelClickTest, ReleasesOnBoxesRaiseTheirEvents) {
    log.Watch({"PlayerSwapFirearm", "PlayerDropFirearm", "PlayerSwapDevice", "PlayerDropDevice", "PlayerSwapAmmo"});
    const Firearm pistol = Pistol();
    const auto weapon = pistol.BindRender(450, 379, 6, {f0, f1});
    const auto device = devices::NewRations().BindRender(30, 419, 6, {f0});
    const auto spare = devices::NewRations().ActiveRender(50, 399, 3, {f0});
    // The bus's worker takes bindings over on its own time; the clicks
    // below come once it has.
    zarn::event::ApplyPending();

    struct Click {
        float x, y;
        const char* button;
        EventLog::Entries raised;
    };
    // 460,390 lies in the icon box (450..482, 379..411): right drops, left swaps. 481.9,410.9 is
    // still just inside that box. 492,377 and 492,411 fall in the kind boxes at (484,369) and
    // (484,403), whose payloads are the kinds' label values.
    const std::vector<Click> clicks = {
        {460, 390, "RightMouse", {{"PlayerDropFirearm", {""}}}},
        {460, 390, "LeftMouse", {{"PlayerSwapFirearm", {""}}}},
        {481.9f, 410.9f, "MiddleMouse", {{"PlayerSwapFirearm", {""}}}},
        {492, 377, "LeftMouse", {{"PlayerSwapAmmo", {"21"}}}},
        {492, 411, "RightMouse", {{"PlayerSwapAmmo", {"24"}}}},
        {40, 430, "RightMouse", {{"PlayerDropDevice", {""}}}},
        {40, 430, "LeftMouse", {{"PlayerSwapDevice", {""}}}},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + c.button);
        Release(c.x, c.y, c.button);
        EXPECT_EQ(log.TakeAfter(1), c.raised);
    }

    // The faded kinds, the backgrounds, the spare device and the space
    // between the kinds take no click: only the marker arrives.
    for (const auto& [x, y] : std::vector<std::pair<float, float>>{
             {492, 394}, {509, 387}, {509, 404}, {445, 360}, {60, 410}, {55, 400}, {500.5f, 372}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        Release(x, y, "LeftMouse");
        zarn::event::Trigger("PlayerSwapAmmo", class_::Label{-1});
        EXPECT_EQ(log.TakeAfter(1), (EventLog::Entries{{"PlayerSwapAmmo", {"-1"}}}));
    }
    (void)weapon;
    (void)device;
    (void)spare;
}

// The whole HUD heap, drawn once: what it holds and how it looks.
struct HudState {
    std::size_t drawn;
    std::uint64_t checksum;
    // The defaulted == compares the count and the checksum together, so a test can check both with
    // one EXPECT.
    bool operator==(const HudState&) const = default;
};

TEST_F(PanelLayoutTest, UndrawingEverythingAPanelReturnedLeavesTheHudHeapAsItWas) {
    // The heap is drawn into a fresh buffer, and the result is its entry count plus the pixel
    // checksum.
    const auto snapshot = [this] {
        zarn::render::RGBA buffer(640, 480);
        zarn::render::PreDraw();
        hud->draw(buffer, zarn::render::Point{0, 0}, 640, 480);
        return HudState{hud->Len(), zarn::testsupport::PixelChecksum(buffer)};
    };
    // This background goes in before the panels, so "before" is not an empty heap; undoing the
    // panels must leave it in place.
    ui::StaticDraw(zarn::render::NewColorBox(640, 40, {20, 30, 40, 255}), 2);
    const HudState before = snapshot();

    grenades::Grenade grenade = grenades::NewSmokeGrenade();
    const Firearm f = Pistol({firearms::Scope});
    const std::vector<Rendering> panels = {
        f.InactiveRender(30, 40, 3, {f0, f1}),
        f.ActiveRender(470, 359, 3, {f0, f1}),
        f.BindRender(450, 379, 6, {f0, f1}),
        firearms::NoFirearm().BindRender(200, 200, 3, {f0, f1}),
        devices::NewFakeDeathPill().InactiveRender(30, 100, 3, {}),
        devices::NewNVGoggles().ActiveRender(50, 399, 3, {f0}),
        devices::NoDevice().BindRender(30, 419, 6, {f0}),
        grenade.InactiveRender(f0, 460, 429, 3),
        firearms::RenderAmmo(f0, firearms::AmmoSlots{}, 280, 10),
    };
    const HudState shown = snapshot();
    // The panels must show on the HUD, or the check after undoing would prove nothing.
    EXPECT_NE(shown, before);

    for (const Rendering& p : panels) Undo(p);
    EXPECT_EQ(snapshot(), before);
    const auto screen = zarn::collision::NewUnassignedSpace(0, 0, 640, 480);
    // Destroyed boxes must also be gone from the mouse index, including the ones the empty
    // firearm, the empty device and the counters made.
    EXPECT_TRUE(zarn::mouse::Hits(screen).empty()) << "every box left the mouse index";
}

}  // namespace
}  // namespace tools
