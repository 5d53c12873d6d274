#include "assetgen/icons.h"

#include <cmath>

#include "assetgen/draw.h"
#include "assetgen/palette.h"

namespace assetgen {

namespace {

const char* const kEmblems[][5] = {
    {"..#..", ".###.", ".###.", ".###.", ".###."},  // normal: a round
    {"..#..", ".###.", "#.#.#", "..#..", "..#.."},  // pierce: an arrow head
    {"#####", "...#.", "..#..", ".#...", "#####"},  // sleep: a Z
    {"....#", "...#.", "#####", ".#...", "#...."},  // laser: a beam
    {".###.", "#...#", "#.#.#", "#...#", ".###."},  // bind: a ring
    {".....", ".##..", "#####", "#####", "....."},  // smoke: a cloud
    {"..#.#", "##.#.", "###.#", "##.#.", "..#.#"},  // water: a nozzle and its spray
    {"..#..", ".###.", "#####", "#####", ".###."},  // oil: a drop
    {"..#..", ".##..", ".###.", "#####", ".###."},  // fire: a flame
    {".###.", "..#..", ".###.", "#####", "#####"},  // sorvik: a flask
    {"...#.", "..#..", ".###.", "..#..", ".#..."},  // electric: a bolt
};

const Ramp kBoxMetal = MakeRamp(Rgb(92, 100, 70));
const Rgba kHose = Rgb(78, 80, 92);
const Ramp kGun = MakeRamp(pal::kGunmetal);
const Ramp kSteelR = MakeRamp(pal::kSteel);
const Ramp kWoodR = MakeRamp(pal::kWood);

// A cartridge standing upright: brass case, tip in the kind's colour.
void Cartridge(Canvas& c, int x, int y, int w, int h, Rgba tip) {
    const Ramp brass = MakeRamp(pal::kBrass);
    const Ramp t = MakeRamp(tip);
    const int tipH = h * 2 / 5;
    Ellipse(c, x + w / 2.0, y + tipH, w / 2.0, tipH, t.mid);
    Fill(c, x, y + tipH, w, h - tipH, brass.mid);
    Fill(c, x, y + tipH, 1, h - tipH, brass.light);
    Fill(c, x + w - 1, y + tipH, 1, h - tipH, brass.dark);
    Fill(c, x, y + h - 1, w, 1, brass.dark);
    c.Set(x + w / 2 - (w > 2 ? 1 : 0), y + tipH / 2, t.shine);
}

// The badge on a bullet panel: the kind's emblem on a dark disc in a ring
// of the kind's colour. Sleep and laser get their own marks: a Z at full
// size fills the disc and reads as a 2, and the laser's dark red vanishes
// on the dark disc, so its beam is drawn hot with a white core.
void Badge(Canvas& c, Kind kind) {
    const Rgba colour = KindColour(kind);
    if (kind == Kind::Sleep) {
        const Rgba light = Shade(colour, 1.35);
        Ellipse(c, 48, 48, 11, 11, Shade(colour, 0.25));
        Ring(c, 48, 48, 11, 9.5, colour);
        Emblem(c, kind, 41, 45, 2, light);  // the Z at two thirds size, clear of the ring
        return;
    }
    if (kind == Kind::Laser) {
        Ellipse(c, 48, 48, 11, 11, Rgb(40, 10, 12));
        Ring(c, 48, 48, 11, 9.5, Rgb(236, 60, 48));
        // An emitter on the left and its beam ending in a flare: a line
        // right across the disc would read as a "no entry" sign.
        Bevel(c, 40, 45, 4, 7, MakeRamp(pal::kGunmetal));
        Fill(c, 44, 47, 8, 3, Rgb(255, 80, 60));
        Fill(c, 44, 48, 8, 1, pal::kWhite);
        Stamp(c, 51, 44, {"..#..", "..#..", "##.##", "..#..", "..#.."}, {{'#', Rgb(255, 200, 180)}});
        Stamp(c, 52, 45, {".#.", "###", ".#."}, {{'#', pal::kWhite}});
        return;
    }
    Ellipse(c, 48, 48, 11, 11, Rgb(30, 34, 44));
    Ring(c, 48, 48, 11, 9.5, colour);
    Emblem(c, kind, 41, 41, 3, colour);
}

}  // namespace

Rgba KindColour(Kind kind) {
    switch (kind) {
        case Kind::Normal: return pal::kNormal;
        case Kind::Pierce: return pal::kPierce;
        case Kind::Sleep: return pal::kSleep;
        case Kind::Laser: return pal::kLaser;
        case Kind::Bind: return pal::kBind;
        case Kind::Smoke: return pal::kSmoke;
        case Kind::Water: return pal::kWater;
        case Kind::Oil: return pal::kOil;
        case Kind::Fire: return pal::kFire;
        case Kind::Sorvik: return pal::kSorvik;
        case Kind::Electric: return pal::kElectric;
    }
    return pal::kNormal;
}

bool IsSpray(Kind kind) {
    return kind == Kind::Smoke || kind == Kind::Water || kind == Kind::Oil || kind == Kind::Fire ||
           kind == Kind::Sorvik;
}

Rgba Contrast(Rgba colour) {
    const int luma = (colour.r * 3 + colour.g * 6 + colour.b) / 10;
    return luma > 130 ? pal::kInk : pal::kWhite;
}

void Emblem(Canvas& c, Kind kind, int x, int y, int scale, Rgba colour) {
    const auto& rows = kEmblems[static_cast<int>(kind)];
    Stamp(c, x, y, {rows[0], rows[1], rows[2], rows[3], rows[4]}, {{'#', colour}}, scale);
    if (kind == Kind::Fire) {
        Stamp(c, x, y, {".....", ".....", "..#..", ".###.", "..#.."}, {{'#', pal::kKeyYellow}}, scale);
    }
}

// Drawn to end on row 13, leaving row 14 for the outline and 15 for the
// shadow it casts on the floor.
Canvas AmmoPickup(Kind kind) {
    Canvas c(16, 16);
    const Rgba colour = KindColour(kind);
    if (kind == Kind::Electric) {  // a battery
        Bevel(c, 3, 4, 10, 10, MakeRamp(Rgb(60, 64, 76)));
        Fill(c, 6, 2, 4, 2, pal::kSteel);
        Emblem(c, kind, 6, 6, 1, colour);
        c.Set(8, 11, colour);
    } else if (IsSpray(kind)) {  // a canister with a label
        const Ramp body = MakeRamp(colour);
        Fill(c, 6, 1, 4, 2, pal::kSteel);
        Fill(c, 7, 0, 2, 1, pal::kGunmetal);
        Fill(c, 4, 3, 8, 11, body.mid);
        Fill(c, 4, 3, 2, 11, body.light);
        Fill(c, 11, 3, 1, 11, body.dark);
        Fill(c, 4, 6, 8, 7, pal::kWhite);
        Emblem(c, kind, 6, 7, 1, kind == Kind::Water ? Shade(colour, 0.7) : colour);
        if (kind == Kind::Water) {  // the extinguisher: a lever on its valve, a hose down its side
            Fill(c, 9, 0, 3, 1, pal::kGunmetal);
            Fill(c, 10, 1, 3, 1, kHose);
            Fill(c, 13, 2, 1, 8, kHose);
            c.Set(13, 10, pal::kSteel);
        }
    } else {  // an ammunition box with rounds on top
        for (int i = 0; i < 3; ++i) Cartridge(c, 3 + i * 4, 1, 2, 6, colour);
        Bevel(c, 2, 6, 12, 8, kBoxMetal);
        Fill(c, 2, 9, 12, 2, colour);
        Fill(c, 2, 9, 12, 1, Shade(colour, 1.25));
    }
    Outline(c, pal::kInk);
    DropShadow(c, pal::kDropShadow);
    return c;
}

Canvas Magazine(Kind kind) {
    Canvas c(16, 16);
    const Rgba colour = KindColour(kind);
    if (IsSpray(kind)) {  // a refill cartridge lying on its side
        const Ramp body = MakeRamp(colour);
        Fill(c, 2, 5, 11, 7, body.mid);
        Fill(c, 2, 5, 11, 2, body.light);
        Fill(c, 2, 11, 11, 1, body.dark);
        Fill(c, 13, 6, 2, 5, pal::kSteel);
        Fill(c, 1, 5, 1, 7, pal::kGunmetal);
        Emblem(c, kind, 5, 6, 1, Contrast(colour));
    } else {  // a box magazine with the top round showing
        const Ramp mag = MakeRamp(Rgb(70, 74, 84));
        Cartridge(c, 6, 1, 4, 5, colour);
        Fill(c, 5, 5, 6, 10, mag.mid);
        Fill(c, 5, 5, 1, 10, mag.light);
        Fill(c, 10, 5, 1, 10, mag.dark);
        Fill(c, 4, 13, 8, 2, colour);
        Fill(c, 6, 7, 4, 1, mag.dark);
        Fill(c, 6, 9, 4, 1, mag.dark);
    }
    Outline(c, pal::kInk);
    return c;
}

Canvas KindPanel(Kind kind) {
    Canvas c(64, 64);
    const Rgba colour = KindColour(kind);
    if (kind == Kind::Electric) {
        Bevel(c, 16, 14, 32, 40, MakeRamp(Rgb(60, 64, 76)));
        Fill(c, 26, 8, 12, 6, pal::kSteel);
        Emblem(c, kind, 22, 22, 4, colour);
    } else if (IsSpray(kind)) {
        const Ramp body = MakeRamp(colour);
        Fill(c, 26, 4, 12, 6, pal::kSteel);
        Fill(c, 28, 2, 8, 2, pal::kGunmetal);
        Fill(c, 38, 5, 10, 3, pal::kGunmetal);  // nozzle
        Ellipse(c, 32, 14, 14, 6, body.mid);
        Fill(c, 18, 14, 28, 42, body.mid);
        Fill(c, 18, 14, 5, 42, body.light);
        Fill(c, 20, 14, 1, 42, body.shine);
        Fill(c, 42, 14, 4, 42, body.dark);
        Ellipse(c, 32, 56, 14, 4, body.dark);
        Fill(c, 18, 24, 28, 22, pal::kWhite);
        Fill(c, 18, 24, 28, 1, Shade(pal::kWhite, 0.8));
        Emblem(c, kind, 24, 27, 3, kind == Kind::Water ? Shade(colour, 0.7) : colour);
        if (kind == Kind::Water) {  // the extinguisher: a lever on its valve, a hose from the nozzle down its side
            // The lever lies across the valve's top on row 2, so its outline
            // takes row 1 and the frame's edge cuts nothing, as with the
            // other canisters; steel, so it reads between the outline and
            // the valve.
            Fill(c, 22, 2, 16, 1, pal::kSteel);
            Thick(c, 48, 6.5, 52, 10, 1.6, kHose);
            Thick(c, 52, 10, 52, 44, 1.6, kHose);
            Fill(c, 50, 44, 5, 6, pal::kSteel);
            Fill(c, 51, 50, 3, 2, pal::kGunmetal);
        }
    } else {
        for (int i = 0; i < 3; ++i) Cartridge(c, 11 + i * 13, 6 + (i == 1 ? -2 : 2), 10, 44, colour);
        Badge(c, kind);
    }
    Outline(c, pal::kInk);
    return c;
}

// A revolver cylinder seen from the front, the rate-of-fire upgrade: six
// chambers each showing a brass case head, flutes notched into the rim
// between them, and the axle in the middle.
Canvas CylinderIcon(int size) {
    Canvas c(size, size);
    constexpr double kPi = 3.14159265358979;
    const double m = size / 2.0, r = size * 0.42;
    const Ramp brass = MakeRamp(pal::kBrass);
    Ellipse(c, m, m, r, r, kSteelR.dark);
    Ellipse(c, m - r * 0.08, m - r * 0.08, r * 0.9, r * 0.9, kSteelR.mid);
    Ellipse(c, m - r * 0.3, m - r * 0.3, r * 0.45, r * 0.45, kSteelR.light);
    for (int i = 0; i < 6; ++i) {
        const double a = (i + 0.5) * kPi / 3;
        Ellipse(c, m + std::cos(a) * r * 1.02, m + std::sin(a) * r * 1.02, r * 0.16, r * 0.16, kClear);  // flute
    }
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3, x = m + std::cos(a) * r * 0.56, y = m + std::sin(a) * r * 0.56;
        Ellipse(c, x, y, r * 0.25, r * 0.25, pal::kInk);
        Ellipse(c, x, y, r * 0.19, r * 0.19, brass.mid);
        Ellipse(c, x - r * 0.05, y - r * 0.05, r * 0.08 + 0.3, r * 0.08 + 0.3, brass.light);
    }
    Ellipse(c, m, m, r * 0.13 + 0.5, r * 0.13 + 0.5, pal::kInk);
    Outline(c, pal::kInk);
    return c;
}

// A rifle scope: tube, bell and lens.
Canvas ScopeIcon(int size) {
    Canvas c(size, size);
    const double s = size / 16.0;
    Thick(c, 2 * s, 8 * s, 13 * s, 8 * s, 3 * s, kGun.mid);
    Thick(c, 2 * s, 7.3 * s, 13 * s, 7.3 * s, 0.9 * s, kGun.light);
    Ellipse(c, 13 * s, 8 * s, 2 * s, 3 * s, kGun.mid);
    Ellipse(c, 13.4 * s, 8 * s, 1.1 * s, 2 * s, Rgb(80, 170, 220));
    Fill(c, static_cast<int>(6 * s), static_cast<int>(5 * s), static_cast<int>(3 * s), static_cast<int>(2 * s), kGun.dark);
    Outline(c, pal::kInk);
    return c;
}

Canvas SilencerIcon(int size) {
    Canvas c(size, size);
    const double s = size / 16.0;
    Thick(c, 2 * s, 11 * s, 14 * s, 5 * s, 3.4 * s, kGun.mid);
    Thick(c, 2 * s, 10 * s, 14 * s, 4 * s, 1 * s, kGun.light);
    for (int i = 1; i < 4; ++i) {
        const double x = (2 + i * 3) * s, y = (11 - i * 1.5) * s;
        Thick(c, x - 0.6 * s, y - 1.2 * s, x + 0.6 * s, y + 1.2 * s, 0.6 * s + 0.4, kGun.dark);
    }
    Outline(c, pal::kInk);
    return c;
}

// A shoulder stock from the side: a dark butt plate, the stock rising to
// its comb and narrowing to the wrist, and a pistol grip below the wrist.
Canvas StockIcon(int size) {
    Canvas c(size, size);
    const double s = size / 16.0;
    Polygon(c, {{2.5 * s, 3.5 * s}, {14.5 * s, 6.5 * s}, {14.5 * s, 9.5 * s}, {12.5 * s, 9.5 * s},
                {13 * s, 13.5 * s}, {10.2 * s, 13.5 * s}, {9.5 * s, 10.3 * s}, {2.5 * s, 12.5 * s}},
            kWoodR.mid);
    Polygon(c, {{2.5 * s, 3.5 * s}, {14.5 * s, 6.5 * s}, {14.5 * s, 7.5 * s}, {2.5 * s, 5 * s}}, kWoodR.light);
    Thick(c, 4 * s, 9.5 * s, 11 * s, 8.4 * s, 0.4 * s + 0.5, kWoodR.dark);  // the grain
    Fill(c, static_cast<int>(1.5 * s), static_cast<int>(3.5 * s), static_cast<int>(1.5 * s + 0.5),
         static_cast<int>(9 * s), kGun.dark);  // butt plate
    Outline(c, pal::kInk);
    return c;
}

}  // namespace assetgen
