// The heads-up display: the health frame, panels and their icons, keycards,
// the loading spinner and the menu logo.
#include <cmath>

#include "assetgen/art.h"
#include "assetgen/draw.h"
#include "assetgen/icons.h"
#include "assetgen/palette.h"
#include "assetgen/pixfont.h"

namespace assetgen {

namespace {

const Ramp kPanel = MakeRamp(Rgb(70, 78, 96));
const Ramp kGun = MakeRamp(pal::kGunmetal);

// The health frame. Its windows stay clear: the health fill (4..120 x 6..13)
// and the two charge bars (13..63 and 68..118 x 1..3) are drawn under it.
Canvas HealthBar() {
    Canvas c(128, 16);
    Bevel(c, 0, 0, 128, 16, kPanel);
    Fill(c, 1, 1, 126, 1, kPanel.light);
    Box(c, 3, 5, 119, 10, kPanel.dark);       // rim of the health window
    Box(c, 12, 0, 53, 5, kPanel.dark);        // rims of the charge windows
    Box(c, 67, 0, 53, 5, kPanel.dark);
    Fill(c, 4, 6, 117, 8, kClear);
    Fill(c, 13, 1, 51, 3, kClear);
    Fill(c, 68, 1, 51, 3, kClear);
    // Bolts beside the charge windows, ticks along the health window.
    Stamp(c, 5, 0, {"..#", ".#.", "###", ".#.", "#.."}, {{'#', pal::kKeyYellow}});
    Stamp(c, 122, 0, {"..#", ".#.", "###", ".#.", "#.."}, {{'#', Rgb(248, 148, 0)}});
    for (int x = 33; x < 121; x += 29) c.Set(x, 14, kPanel.shine);
    Fill(c, 122, 8, 4, 4, pal::kRed);  // a small heart light
    Fill(c, 123, 7, 2, 6, pal::kRed);
    return c;
}

Canvas AmmoBackground() {
    Canvas c(64, 64);
    const Rgba back = Rgb(20, 24, 34, 190);
    Fill(c, 2, 2, 60, 60, back);
    Box(c, 1, 1, 62, 62, kPanel.mid);
    Box(c, 0, 0, 64, 64, kPanel.dark);
    Fill(c, 1, 1, 62, 1, kPanel.light);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 0}, std::pair{0, 63}, std::pair{63, 63}}) c.Set(x, y, kClear);
    for (int y = 6; y < 60; y += 6) Fill(c, 4, y, 56, 1, Rgb(40, 50, 66, 120));  // faint scan lines
    return c;
}

Canvas UpgradeBackground() {
    Canvas c(32, 32);
    Fill(c, 1, 1, 30, 30, Rgb(24, 30, 42, 200));
    Box(c, 0, 0, 32, 32, kPanel.mid);
    Fill(c, 0, 0, 32, 1, kPanel.light);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{31, 0}, std::pair{0, 31}, std::pair{31, 31}}) c.Set(x, y, kClear);
    Fill(c, 2, 2, 3, 1, pal::kSorvik), Fill(c, 2, 2, 1, 3, pal::kSorvik);
    Fill(c, 27, 29, 3, 1, pal::kSorvik), Fill(c, 29, 27, 1, 3, pal::kSorvik);
    return c;
}

Canvas Keycard(Rgba colour) {
    Canvas c(64, 64);
    const Ramp card = MakeRamp(colour);
    Fill(c, 6, 14, 52, 36, card.mid);
    Fill(c, 6, 14, 52, 3, card.light);
    Fill(c, 6, 47, 52, 3, card.dark);
    Fill(c, 6, 21, 52, 6, Rgb(30, 30, 36));  // magnetic stripe
    Bevel(c, 12, 32, 10, 8, MakeRamp(pal::kBrass));  // chip
    Line(c, 14, 36, 19, 36, Shade(pal::kBrass, 0.7));
    for (int i = 0; i < 3; ++i) Fill(c, 28, 33 + i * 4, 22 - i * 6, 2, Shade(colour, 0.6));
    Ellipse(c, 51, 41, 3, 3, kClear);  // lanyard hole
    for (const auto& [x, y] : {std::pair{6, 14}, std::pair{57, 14}, std::pair{6, 49}, std::pair{57, 49}}) c.Set(x, y, kClear);
    Outline(c, pal::kInk);
    return c;
}

// A flask of sorvik in flight, for throwing.
Canvas SorvikThrow() {
    Canvas c(64, 64);
    for (int i = 0; i < 3; ++i) Thick(c, 6, 40 + i * 6, 20, 36 + i * 6, 2, Rgb(200, 240, 240, 140));
    Ellipse(c, 38, 38, 14, 14, pal::kSorvik);
    Ellipse(c, 38, 38, 14, 6, Shade(pal::kSorvik, 0.8));
    Ellipse(c, 33, 31, 5, 4, Shade(pal::kSorvik, 1.5));
    Fill(c, 34, 14, 8, 12, Rgb(200, 230, 230));
    Fill(c, 33, 10, 10, 4, kGun.mid);
    Outline(c, pal::kInk);
    Glow(c, 38, 40, 20, WithAlpha(pal::kSorvik, 60));
    return c;
}

// Weapons from the side, facing right, in 32 x 32.
Canvas Pistol() {
    Canvas c(32, 32);
    Polygon(c, {{9, 15}, {14, 15}, {12, 25}, {7, 25}}, MakeRamp(Rgb(60, 44, 36)).mid);  // grip
    Bevel(c, 6, 10, 21, 6, kGun);                                                        // slide
    Fill(c, 24, 11, 3, 1, pal::kInk);
    Ring(c, 15.5, 17.5, 3, 1.8, kGun.dark);  // trigger guard
    Fill(c, 7, 8, 2, 2, kGun.dark);
    Outline(c, pal::kInk);
    return c;
}

Canvas Rifle() {
    Canvas c(32, 32);
    const Ramp wood = MakeRamp(pal::kWood);
    Polygon(c, {{1, 14}, {9, 14}, {9, 17}, {3, 21}, {1, 21}}, wood.mid);  // stock
    Bevel(c, 8, 13, 14, 5, kGun);                                           // receiver
    Fill(c, 22, 14, 9, 2, kGun.mid);                                        // barrel
    Fill(c, 15, 18, 3, 6, kGun.dark);                                       // magazine
    Fill(c, 11, 18, 2, 4, wood.dark);                                       // grip
    Fill(c, 12, 11, 6, 2, kGun.dark);                                       // sight
    Outline(c, pal::kInk);
    return c;
}

Canvas Shotgun() {
    Canvas c(32, 32);
    const Ramp wood = MakeRamp(Rgb(120, 70, 40));
    Polygon(c, {{1, 15}, {8, 14}, {8, 17}, {3, 21}, {1, 21}}, wood.mid);
    Bevel(c, 7, 13, 8, 5, kGun);
    Fill(c, 15, 13, 16, 2, kGun.mid);
    Fill(c, 15, 15, 16, 1, kGun.dark);
    Bevel(c, 17, 16, 8, 3, wood);  // pump
    Outline(c, pal::kInk);
    return c;
}

Canvas Sprayer() {
    Canvas c(32, 32);
    Ellipse(c, 9, 17, 6, 7, pal::kSorvik);  // tank
    Ellipse(c, 7, 14, 2.5, 3, Shade(pal::kSorvik, 1.4));
    Bevel(c, 14, 13, 10, 5, kGun);
    Fill(c, 24, 14, 6, 2, pal::kSteel);
    Fill(c, 29, 13, 2, 4, pal::kSteel);
    Fill(c, 16, 18, 3, 5, kGun.dark);
    Outline(c, pal::kInk);
    return c;
}

// A grenade: round body, lever and pin, in its own colour with a mark.
Canvas Grenade(Rgba colour, const char* const mark[5], Rgba markColour, bool empty = false) {
    Canvas c(32, 32);
    if (empty) {  // a dashed outline where a grenade would be
        const Rgba dash = Rgb(176, 182, 196);
        Ring(c, 16, 18, 9.5, 8, dash);
        for (int a = 0; a < 360; a += 45) {
            const double r = (a + 22.5) * 3.14159265 / 180;
            Ellipse(c, 16 + std::cos(r) * 8.8, 18 + std::sin(r) * 8.8, 1.3, 1.3, kClear);
        }
        Box(c, 12, 6, 8, 4, dash);
        Fill(c, 14, 6, 4, 1, kClear);
        return c;
    }
    const Ramp body = MakeRamp(colour);
    Ellipse(c, 16, 18, 9, 9, body.mid);
    Ellipse(c, 14, 16, 6, 6, body.light);
    c.Set(12, 13, body.shine), c.Set(13, 13, body.shine);
    Bevel(c, 12, 6, 8, 4, kGun);
    Thick(c, 19, 8, 25, 16, 2, pal::kSteel);  // lever
    Ring(c, 10, 8, 3, 1.5, pal::kSteel);      // pin ring
    Stamp(c, 14, 16, {mark[0], mark[1], mark[2], mark[3], mark[4]}, {{'#', markColour}});
    Outline(c, pal::kInk);
    return c;
}

const char* const kBoltMark[5] = {"...#.", "..#..", ".###.", "..#..", ".#..."};
const char* const kStarMark[5] = {"#.#.#", ".###.", "#####", ".###.", "#.#.#"};
const char* const kFlameMark[5] = {"..#..", ".##..", ".###.", "#####", ".###."};
const char* const kCloudMark[5] = {".....", ".##..", "#####", "#####", "....."};


// The loading spinner: eight dots that stay where they are on a ring, and a
// bright head that steps on by one dot a frame with a fading tail behind it.
// Nothing moves but the light, so at the animation's 32 frames a second
// there is no sub-pixel rounding to make the ring wobble, and the eighth
// frame leads back into the first.
Canvas Loading(int frame) {
    Canvas c(32, 32);
    constexpr double kPiHere = 3.14159265358979;
    const Rgba head = Shade(pal::kSorvik, 1.6), dim = Shade(pal::kSorvik, 0.4);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPiHere / 4;
        // The ring's centre is the middle of the image, so opposite dots are
        // whole-pixel mirror images of each other.
        const int x = static_cast<int>(std::lround(16 + std::cos(a) * 10));
        const int y = static_cast<int>(std::lround(16 + std::sin(a) * 10));
        const int behind = (frame - i + 8) % 8;  // 0 is the head, 7 the dot ahead of it
        const Rgba colour = behind < 4 ? Mix(head, dim, behind / 4.0) : dim;
        // A 4 x 4 dot with its corners cut, on whole pixels.
        Fill(c, x - 1, y - 2, 2, 4, colour);
        Fill(c, x - 2, y - 1, 4, 2, colour);
    }
    return c;
}

// The menu logo: the game's name in heavy bevelled letters under a flask of
// glowing sorvik.
Canvas Logo() {
    Canvas c(256, 256);
    Glow(c, 128, 84, 78, WithAlpha(pal::kSorvik, 90));
    // The flask.
    const Ramp glass = MakeRamp(Rgb(200, 226, 232));
    Ellipse(c, 128, 96, 40, 40, glass.dark);
    Ellipse(c, 128, 96, 37, 37, Rgb(40, 60, 70, 230));
    Fill(c, 114, 30, 28, 34, glass.dark);
    Fill(c, 117, 30, 22, 34, Rgb(40, 60, 70, 230));
    Bevel(c, 110, 22, 36, 10, MakeRamp(pal::kGunmetal));
    for (int y = 96; y < 134; ++y) {
        for (int x = 88; x < 168; ++x) {
            const double d = std::hypot(x + 0.5 - 128, y + 0.5 - 96);
            const double wave = 100 + 3 * std::sin((x - 88) / 8.0);
            if (d < 36.5 && y >= wave) c.Set(x, y, Mix(pal::kSorvik, Shade(pal::kSorvik, 0.55), (y - 96) / 40.0));
        }
    }
    for (const auto& [x, y, r] : {std::tuple{116.0, 112.0, 4.0}, {134.0, 120.0, 3.0}, {126.0, 104.0, 2.0}, {142.0, 108.0, 2.5}}) {
        Ring(c, x, y, r, r - 1.2, Shade(pal::kSorvik, 1.6));
    }
    Ellipse(c, 110, 80, 6, 14, WithAlpha(pal::kWhite, 110));
    // The name.
    const std::string_view name = "SORVIK";
    const int scale = 8;
    const int x0 = 128 - TextWidth(name, scale) / 2;
    const int y0 = 156;
    Text(c, x0 + 4, y0 + 5, name, Rgb(10, 20, 24, 220), scale);
    for (int i = 0; i < 3; ++i) Text(c, x0 + 2 - i, y0 + 2 - i, name, Shade(pal::kSorvik, 0.45 + i * 0.05), scale);
    Text(c, x0, y0, name, pal::kWhite, scale);
    // Shade the letters from the top: white to sorvik.
    for (int y = y0; y < y0 + kGlyphHeight * scale; ++y) {
        for (int x = x0; x < x0 + TextWidth(name, scale); ++x) {
            if (c.Get(x, y) == pal::kWhite) c.Set(x, y, Mix(pal::kWhite, pal::kSorvik, (y - y0) / 44.0));
        }
    }
    const std::string_view tag = "A STEALTH INFILTRATION";
    Text(c, 128 - TextWidth(tag, 2) / 2, 212, tag, Rgb(200, 220, 224), 2);
    Fill(c, 40, 228, 176, 2, pal::kSorvik);
    return c;
}

void AddPanel(std::vector<Painting>& out, std::string_view path, Kind kind) {
    out.push_back({path, [kind] { return KindPanel(kind); }});
}

}  // namespace

void AddHud(std::vector<Painting>& out) {
    out.push_back({"128x16/health_bar.png", HealthBar});
    out.push_back({"64x64/ammo_background.png", AmmoBackground});
    AddPanel(out, "64x64/normal_ui.png", Kind::Normal);
    AddPanel(out, "64x64/pierce_ui.png", Kind::Pierce);
    AddPanel(out, "64x64/sleep_ui.png", Kind::Sleep);
    AddPanel(out, "64x64/laser_ui.png", Kind::Laser);
    AddPanel(out, "64x64/bind_ui.png", Kind::Bind);
    AddPanel(out, "64x64/smoke_ui.png", Kind::Smoke);
    AddPanel(out, "64x64/extinguish_ui.png", Kind::Water);
    AddPanel(out, "64x64/oil_ui.png", Kind::Oil);
    AddPanel(out, "64x64/fire_ui.png", Kind::Fire);
    AddPanel(out, "64x64/sorvik_ui.png", Kind::Sorvik);
    AddPanel(out, "64x64/electric_ui.png", Kind::Electric);
    out.push_back({"64x64/green_key.png", [] { return Keycard(pal::kKeyGreen); }});
    out.push_back({"64x64/blue_key.png", [] { return Keycard(pal::kKeyBlue); }});
    out.push_back({"64x64/yellow_key.png", [] { return Keycard(pal::kKeyYellow); }});
    out.push_back({"64x64/purple_key.png", [] { return Keycard(pal::kKeyPurple); }});
    out.push_back({"64x64/sorvik_throw_icon.png", SorvikThrow});
    out.push_back({"32x32/pistol_ui.png", Pistol});
    out.push_back({"32x32/rifle_ui.png", Rifle});
    out.push_back({"32x32/shotgun_ui.png", Shotgun});
    out.push_back({"32x32/sprayer_ui.png", Sprayer});
    out.push_back({"32x32/upgrade_ui_background.png", UpgradeBackground});
    out.push_back({"32x32/barrell_ui.png", [] { return CylinderIcon(32); }});
    out.push_back({"32x32/scope_ui.png", [] { return ScopeIcon(32); }});
    out.push_back({"32x32/silencer_ui.png", [] { return SilencerIcon(32); }});
    out.push_back({"32x32/stock_ui.png", [] { return StockIcon(32); }});
    out.push_back({"32x32/empui.png", [] { return Grenade(pal::kEmpBody, kBoltMark, pal::kEmpMark); }});
    out.push_back({"32x32/flashui.png", [] { return Grenade(pal::kFlashBody, kStarMark, pal::kFlashMark); }});
    out.push_back({"32x32/incendiaryui.png", [] { return Grenade(pal::kFireBody, kFlameMark, pal::kFireMark); }});
    out.push_back({"32x32/smokebombui.png", [] { return Grenade(pal::kSmokeBody, kCloudMark, pal::kSmokeMark); }});
    out.push_back({"32x32/emptythrowui.png", [] { return Grenade({}, kCloudMark, {}, true); }});
    out.push_back({"32x32/loading.png", [] { return Sheet(8, 1, 32, 32, [](int f, int) { return Loading(f); }); }});
    out.push_back({"raw/sorvik_logo.png", Logo});
}

}  // namespace assetgen
