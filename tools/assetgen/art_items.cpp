// Things to pick up and things lying about: ammunition, upgrades, health,
// keycard encoders, crates, the flag, particles, wreckage and the level
// icons of the level-select terminals.
#include "assetgen/art.h"
#include "assetgen/draw.h"
#include "assetgen/icons.h"
#include "assetgen/palette.h"

namespace assetgen {

namespace {

Canvas Icon16(std::initializer_list<const char*> rows, Swatch swatch) {
    Canvas c(16, 16);
    Stamp(c, 0, 0, rows, swatch);
    Outline(c, pal::kInk);
    return c;
}

const Ramp kGun = MakeRamp(pal::kGunmetal);
const Ramp kSteelR = MakeRamp(pal::kSteel);
const Ramp kWoodR = MakeRamp(pal::kWood);

// A keycard encoder: a wall box with a card slot and a light in the colour
// of the keycard it writes.
Canvas Encoder(Rgba colour) {
    Canvas c(16, 16);
    const Ramp box = MakeRamp(Rgb(80, 86, 100));
    Bevel(c, 2, 1, 12, 14, box);
    Fill(c, 4, 3, 8, 5, Rgb(20, 30, 30));
    Fill(c, 5, 4, 4, 1, colour);
    Fill(c, 5, 6, 6, 1, Shade(colour, 0.6));
    Fill(c, 4, 10, 8, 2, pal::kInk);  // the slot
    Fill(c, 6, 9, 4, 2, colour);      // a card half in it
    Glow(c, 11, 13, 3, WithAlpha(colour, 200));
    c.Set(11, 13, Shade(colour, 1.5));
    Outline(c, pal::kInk);
    return c;
}

// Crates end on row 13: the outline below them, then their shadow.
Canvas WoodCrate() {
    Canvas c(16, 16);
    Bevel(c, 1, 1, 14, 13, kWoodR);
    Box(c, 1, 1, 14, 13, kWoodR.dark);
    Box(c, 2, 2, 12, 11, kWoodR.light);
    Fill(c, 3, 3, 10, 9, kWoodR.mid);
    for (int y = 5; y < 11; y += 3) Fill(c, 3, y, 10, 1, Shade(kWoodR.mid, 0.85));
    Line(c, 3, 3, 12, 11, kWoodR.light);
    Line(c, 3, 11, 12, 3, kWoodR.dark);
    Outline(c, pal::kInk);
    DropShadow(c, pal::kDropShadow);
    return c;
}

Canvas MetalCrate() {
    Canvas c(16, 16);
    const Ramp metal = MakeRamp(Rgb(90, 110, 140));
    Bevel(c, 1, 1, 14, 13, metal);
    Fill(c, 1, 1, 14, 3, metal.light);
    Fill(c, 2, 6, 12, 1, metal.dark);
    Fill(c, 2, 9, 12, 1, metal.dark);
    Fill(c, 6, 4, 4, 2, pal::kKeyYellow);
    c.Set(2, 2, metal.shine), c.Set(13, 2, metal.shine);
    Outline(c, pal::kInk);
    DropShadow(c, pal::kDropShadow);
    return c;
}

// An upgrade lying on the floor: its icon drawn a size smaller, raised off
// the bottom edge so its shadow fits under it.
Canvas UpgradePickup(Canvas (*icon)(int)) {
    Canvas c(16, 16);
    c.Paste(icon(14), 1, 0);
    DropShadow(c, pal::kDropShadow);
    return c;
}

Canvas Flag() {
    return Icon16({"..s.............",
                   "..srrrrrrrr.....",
                   "..srrrrrrrrrr...",
                   "..srrwwrrrrrrr..",
                   "..srwwwwrrrrrr..",
                   "..srrwwrrrrrr...",
                   "..srrrrrrrrd....",
                   "..srrrrrrdd.....",
                   "..sdd...........",
                   "..s.............",
                   "..s.............",
                   "..s.............",
                   "..s.............",
                   ".ggg............",
                   "ggggg..........."},
                  {{'s', kSteelR.light}, {'r', pal::kRed}, {'d', Shade(pal::kRed, 0.7)},
                   {'w', pal::kWhite}, {'g', kGun.mid}});
}

Canvas HealthKit() {
    Canvas c(16, 16);
    Bevel(c, 1, 4, 14, 10, MakeRamp(Rgb(230, 230, 226)));
    Fill(c, 5, 2, 6, 2, kGun.mid);
    Fill(c, 6, 6, 4, 6, pal::kRed);
    Fill(c, 4, 8, 8, 2, pal::kRed);
    Outline(c, pal::kInk);
    DropShadow(c, pal::kDropShadow);
    return c;
}

// The sorvik magazine upgrade: a flask-shaped drum of sorvik.
Canvas SorvikMagazine() {
    Canvas c = Magazine(Kind::Sorvik);
    Glow(c, 8, 8, 7, WithAlpha(pal::kSorvik, 70));
    return c;
}

// A grenade in flight, 8 x 8: the body in its icon's colour, lit from the
// top left, with its mark, and the fuse cap and lever leaning off upright
// so the throw reads as spinning; `lean` picks the side.
Canvas FlightGrenade(Rgba body, Rgba mark, int lean) {
    const Ramp r = MakeRamp(body);
    Canvas c(8, 8);
    Stamp(c, 0, 0,
          {"........",
           lean > 0 ? ".....gs." : ".sg.....",
           lean > 0 ? "..bbgg.." : "..ggbb..",
           ".hlbbbb.",
           ".lbmbbb.",
           ".bbbmbd.",
           "..bbbd..",
           "........"},
          {{'b', r.mid}, {'l', r.light}, {'h', r.shine}, {'d', r.dark}, {'m', mark}, {'g', pal::kGunmetal},
           {'s', pal::kSteel}});
    Outline(c, pal::kInk);
    return c;
}

Canvas Scrap() {
    Canvas c(8, 8);
    Stamp(c, 0, 0,
          {"........", ".gg..s..", ".gdg.ss.", "..gg..s.", "....r...", ".ss..gg.", "..s.gdg.", ".....g.."},
          {{'g', kSteelR.mid}, {'d', kSteelR.dark}, {'s', kGun.light}, {'r', Rgb(255, 60, 40)}});
    return c;
}

Canvas Plank() {
    Canvas c(8, 2);
    Fill(c, 0, 0, 8, 2, kWoodR.mid);
    Fill(c, 0, 0, 8, 1, kWoodR.light);
    c.Set(0, 1, kWoodR.dark);
    c.Set(5, 1, kWoodR.dark);
    return c;
}

// Level icons: size as bursts, goodies as crates, enemy count as figures,
// and the enemy mix as a guard and a robot above an empty cell. Outlines
// included they keep to rows 2-13: the terminal's ticker runs over the
// rows above and below.
Canvas LevelIcon(int col, int row) {
    Canvas c(16, 16);
    const int n = row + 1;
    const Rgba ink = Rgb(240, 230, 200);
    auto burst = [&](double x, double y) {
        Line(c, static_cast<int>(x) - 2, static_cast<int>(y), static_cast<int>(x) + 2, static_cast<int>(y), pal::kKeyYellow);
        Line(c, static_cast<int>(x), static_cast<int>(y) - 2, static_cast<int>(x), static_cast<int>(y) + 2, pal::kKeyYellow);
        c.Set(static_cast<int>(x) - 1, static_cast<int>(y) - 1, Rgb(255, 150, 40));
        c.Set(static_cast<int>(x) + 1, static_cast<int>(y) + 1, Rgb(255, 150, 40));
        c.Set(static_cast<int>(x) + 1, static_cast<int>(y) - 1, Rgb(255, 150, 40));
        c.Set(static_cast<int>(x) - 1, static_cast<int>(y) + 1, Rgb(255, 150, 40));
    };
    // Enemies in the guard's tan and a pale head: the icons are shown on
    // a dark red screen and a dark blue one, and must read on both.
    auto figure = [&](int x, int y) {
        Fill(c, x + 1, y, 2, 1, pal::kGuardHelmet);
        Fill(c, x + 1, y + 1, 2, 1, pal::kSkin);
        Fill(c, x, y + 2, 4, 3, pal::kGuardWebbing);
        Fill(c, x, y + 5, 1, 2, ink);
        Fill(c, x + 3, y + 5, 1, 2, ink);
    };
    switch (col) {
        case 0:
            if (n == 1) burst(8, 8);
            if (n == 2) burst(5, 5), burst(11, 10);
            if (n == 3) burst(4, 5), burst(11, 5), burst(7, 10);
            break;
        case 1: {
            const int s = 4 + row * 3;
            const int x = 8 - s / 2, y = 13 - s;
            Bevel(c, x, y, s, s, kWoodR);
            Line(c, x, y, x + s - 1, y + s - 1, kWoodR.dark);
            break;
        }
        case 2:
            for (int i = 0; i < n; ++i) figure(8 - (5 * n - 1) / 2 + i * 5, 4 + (i % 2) * 2);
            break;
        default:
            if (row == 0) {  // a guard's helmeted head
                Ellipse(c, 8, 9, 4, 4, pal::kSkin);
                Ellipse(c, 8, 6.5, 5, 3, pal::kGuardHelmet);
                Fill(c, 3, 7, 10, 1, pal::kGuardWebbing);
                c.Set(6, 10, pal::kInk), c.Set(10, 10, pal::kInk);
            } else if (row == 1) {  // an orb robot
                Ellipse(c, 8, 8, 5, 5, Rgb(150, 120, 190));
                Ellipse(c, 8, 9, 2, 2, pal::kInk);
                c.Set(8, 9, Rgb(255, 60, 40));
            }
            break;
    }
    Outline(c, pal::kInk);
    return c;
}

void Add(std::vector<Painting>& out, std::string_view path, Canvas (*make)(Kind), Kind kind) {
    out.push_back({path, [make, kind] { return make(kind); }});
}

}  // namespace

void AddItems(std::vector<Painting>& out) {
    Add(out, "16x16/normal_pickup.png", AmmoPickup, Kind::Normal);
    Add(out, "16x16/pierce_pickup.png", AmmoPickup, Kind::Pierce);
    Add(out, "16x16/sleep_pickup.png", AmmoPickup, Kind::Sleep);
    Add(out, "16x16/laser_pickup.png", AmmoPickup, Kind::Laser);
    Add(out, "16x16/bind_pickup.png", AmmoPickup, Kind::Bind);
    Add(out, "16x16/smoke_pickup.png", AmmoPickup, Kind::Smoke);
    Add(out, "16x16/extinguish_pickup.png", AmmoPickup, Kind::Water);
    Add(out, "16x16/oil_pickup.png", AmmoPickup, Kind::Oil);
    Add(out, "16x16/fire_pickup.png", AmmoPickup, Kind::Fire);
    Add(out, "16x16/sorvik_pickup.png", AmmoPickup, Kind::Sorvik);
    Add(out, "16x16/electric_pickup.png", AmmoPickup, Kind::Electric);
    Add(out, "16x16/normal_magazine.png", Magazine, Kind::Normal);
    Add(out, "16x16/pierce_magazine.png", Magazine, Kind::Pierce);
    Add(out, "16x16/sleep_magazine.png", Magazine, Kind::Sleep);
    Add(out, "16x16/laser_magazine.png", Magazine, Kind::Laser);
    Add(out, "16x16/bind_magazine.png", Magazine, Kind::Bind);
    Add(out, "16x16/smoke_magazine.png", Magazine, Kind::Smoke);
    Add(out, "16x16/extinguisher_magazine.png", Magazine, Kind::Water);
    Add(out, "16x16/oil_magazine.png", Magazine, Kind::Oil);
    Add(out, "16x16/fire_magazine.png", Magazine, Kind::Fire);
    out.push_back({"16x16/sorvik_magazine.png", SorvikMagazine});
    out.push_back({"16x16/barrel_pickup.png", [] { return UpgradePickup(CylinderIcon); }});
    out.push_back({"16x16/scope_pickup.png", [] { return UpgradePickup(ScopeIcon); }});
    out.push_back({"16x16/silencer_pickup.png", [] { return UpgradePickup(SilencerIcon); }});
    out.push_back({"16x16/stock_pickup.png", [] { return UpgradePickup(StockIcon); }});
    out.push_back({"16x16/health_pickup.png", HealthKit});
    out.push_back({"16x16/green_encoder.png", [] { return Encoder(pal::kKeyGreen); }});
    out.push_back({"16x16/blue_encoder.png", [] { return Encoder(pal::kKeyBlue); }});
    out.push_back({"16x16/yellow_encoder.png", [] { return Encoder(pal::kKeyYellow); }});
    out.push_back({"16x16/purple_encoder.png", [] { return Encoder(pal::kKeyPurple); }});
    out.push_back({"16x16/crate.png", WoodCrate});
    out.push_back({"16x16/crate2.png", MetalCrate});
    out.push_back({"16x16/flag.png", Flag});
    out.push_back({"16x16/levelicon.png", [] { return Sheet(4, 3, 16, 16, LevelIcon); }});
    out.push_back({"8x8/empparticle.png", [] { return FlightGrenade(pal::kEmpBody, pal::kEmpMark, 1); }});
    out.push_back({"8x8/flashparticle.png", [] { return FlightGrenade(pal::kFlashBody, pal::kFlashMark, -1); }});
    out.push_back({"8x8/incendiaryparticle.png", [] { return FlightGrenade(pal::kFireBody, pal::kFireMark, 1); }});
    out.push_back({"8x8/smokeparticle.png", [] { return FlightGrenade(pal::kSmokeBody, pal::kSmokeMark, -1); }});
    out.push_back({"raw/junk.png", Scrap});
    out.push_back({"raw/wood_junk.png", Plank});
}


}  // namespace assetgen
