// The whole inventory screen as the player's inventory lays it out in a
// level, drawn offscreen with the real font into a PNG in the build folder,
// and pinned by a checksum of its pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "support/output_path.h"
#include "support/pixel_checksum.h"
#include "tools/devices/make.h"
#include "tools/firearms/ammo_counters.h"
#include "tools/firearms/make.h"
#include "tools/grenades/make.h"
#include "tools/panel_fixture.h"
#include "ui/draw.h"
#include "zarn/render/boxes.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/font_cache.h"
#include "zarn/render/font_defaults.h"
#include "zarn/render/png_encode.h"

namespace tools {
namespace {

using firearms::Firearm;
using zarn::render::Color;

// Checksum of the whole 640x480 screen after drawing. Any change to layout, font, colours or draw
// order changes it; the PNG written next to it shows what was drawn.
constexpr std::uint64_t kGolden = 10516855556491012209ull;

// The font the game ships in its bundle, at the game's default 12 points.
std::shared_ptr<zarn::render::Font> RealFont(Color c) {
    // Only the colour is set here; the remaining fields are left to the font defaults SetUp
    // installs.
    zarn::render::FontGenerator gen{.Color = c};
    auto font = gen.Generate();
    // A failed font is reported here and comes back null, so the test's ASSERT stops before
    // drawing.
    EXPECT_TRUE(font) << (font ? "" : font.error().Message());
    return font ? *font : nullptr;
}

// Overrides the numbers the maker drew, so the picture depends on the values given. Upgrades are
// added afterwards, so they act on those values; AddUpgrade's result is not checked here.
Firearm Weapon(Firearm f, int damage, int perShot, int spread, int delay, std::map<class_::Label, bool> kinds,
               const std::vector<firearms::UpgradeIndex>& upgrades) {
    f.Damage = damage;
    f.AmmoPerShot = perShot;
    f.Spread = spread;
    f.Delay = delay;
    f.AmmoTypes = std::make_shared<std::map<class_::Label, bool>>(std::move(kinds));
    for (auto u : upgrades) f.AddUpgrade(*firearms::Upgrades()[u]);
    return f;
}

class InventoryPictureTest : public testing::PanelTest {
protected:
    // The cache is cleared before the defaults are set, so fonts come from assets/font/luxisr.ttf
    // at 12 points and 72 dpi rather than from an earlier test. TearDown clears the cache again so
    // later tests do not inherit this font.
    void SetUp() override {
        PanelTest::SetUp();
        zarn::render::ClearFontCache();
        zarn::render::SetFontDefaults(std::filesystem::current_path().string(), "assets", "font", "none", "white",
                                      "luxisr.ttf", 12, 72);
    }
    void TearDown() override {
        zarn::render::ClearFontCache();
        PanelTest::TearDown();
    }
};

TEST_F(InventoryPictureTest, TheWholeInventoryReadsAtOneToOne) {
    const auto def = RealFont({255, 255, 255, 255});
    const auto black = RealFont({0, 0, 0, 255});
    const auto green = RealFont({0, 255, 0, 255});
    ASSERT_TRUE(def && black && green);

    const Firearm rifle = Weapon(firearms::NewRifle(makers), 9, 1, 6, 12,
                                 {{class_::LabelNormal, true}, {class_::LabelPierce, true}, {class_::LabelLaser, true}},
                                 {firearms::Scope, firearms::Stock, firearms::Silencer});
    const Firearm pistol = Weapon(firearms::NewPistol(makers), 14, 2, 10, 30,
                                  {{class_::LabelBind, true}, {class_::LabelNormal, true}},
                                  {firearms::Cylinder, firearms::SorvikMagazine});
    Firearm spare = Weapon(firearms::NewSpray(makers), 4, 3, 20, 8, {{class_::LabelFire, true}}, {});
    spare.Range = 600;
    std::array<grenades::Grenade, 4> grenades{grenades::NewEMPGrenade(), grenades::NewFlashGrenade(),
                                              grenades::NewIncendiaryGrenade(), grenades::NewSmokeGrenade()};
    // Uses are changed so the grenade boxes show different counts: flash less one, incendiary less
    // two, smoke with NewUses added.
    grenades[1].TakeOne();
    grenades[2].TakeOne();
    grenades[2].TakeOne();
    grenades[3].AddUses(grenades::NewUses);

    // The level's layout: pickups down the left, devices bottom left,
    // weapons bottom right with the grenades beneath, counters along the top.
    const std::vector<const Pickup*> pickups = {&spare, &devices::NoDevice(), &devices::NoDevice()};
    // Pickups are stacked 60 apart from y=40 (40, 100, 160), which leaves the rations at 220.
    double y = 40;
    for (const Pickup* p : pickups) {
        p->InactiveRender(30, y, 3, {});
        y += 60;
    }
    const devices::Device rations = devices::NewRations();
    rations.InactiveRender(30, y, 3, {});
    ui::StaticDraw(zarn::render::NewColorBox(62, 320, {140, 140, 140, 255}), 1)->SetPos(15, 10);
    ui::StaticDraw(def->NewStrText("Pickups", 24, 24), 4);
    devices::NewNVGoggles().BindRender(30, 419, 6, {black});
    devices::NewFakeDeathPill().ActiveRender(50, 399, 3, {black});
    rifle.BindRender(450, 379, 6, {black, green});
    pistol.ActiveRender(470, 359, 3, {black, green});
    for (std::size_t j = 0; j < grenades.size(); ++j) {
        // Grenade boxes sit 40 apart: x at 460, 500, 540 and 580.
        grenades[j].InactiveRender(def, 460 + 40.0 * static_cast<double>(j), 429, 3);
    }
    firearms::RenderAmmo(def, firearms::AmmoSlots{-1, 12, 250, 0, 48, 120, 7, 300, 95, 40, 3}, 280, 10);
    // A full-screen translucent box at layer -1.
    ui::StaticDraw(zarn::render::NewColorBox(640, 480, {100, 100, 100, 150}), -1);

    zarn::render::RGBA screen(640, 480);
    // The screen is filled first, so pixels that nothing covers still have a fixed colour in the
    // checksum.
    screen.Fill({48, 56, 64, 255});
    zarn::render::PreDraw();
    hud->draw(screen, zarn::render::Point{0, 0}, 640, 480);
    // The PNG is written before the checksum is compared, so it exists to inspect even when the
    // checksum fails.
    const zarn::Status written = zarn::render::WritePNG(zarn::testsupport::OutputPath("tools_inventory.png"), screen);
    ASSERT_TRUE(written) << written.error().Message();
    EXPECT_EQ(zarn::testsupport::PixelChecksum(screen), kGolden);
}

}  // namespace
}  // namespace tools
