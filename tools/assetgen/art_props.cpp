// Large props: the insertion helicopter's rotor wash and shadow, the truck,
// the distiller, the terminals and their screens, and a colour test card.
#include <cmath>

#include "assetgen/art.h"
#include "assetgen/draw.h"
#include "assetgen/palette.h"
#include "assetgen/pixfont.h"
#include "assetgen/rng.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979;
const Ramp kConsole = MakeRamp(Rgb(78, 86, 104));
const Ramp kGun = MakeRamp(pal::kGunmetal);
constexpr Rgba kShadowInk = Rgb(0, 0, 0, 110);
constexpr double kRotorX = 56, kRotorY = 30;

// The rotor's shadow on the ground: a faint blurred disc and two blades,
// each smeared over the arc it sweeps. The game shows the three frames in
// turn, and four blade tips repeat every quarter turn, so turning them
// 30 degrees a frame loops without a jump.
void RotorShadow(Canvas& c, int frame) {
    constexpr double kRx = 44, kRy = 20;
    Ellipse(c, kRotorX, kRotorY, kRx, kRy, Rgb(0, 0, 0, 22));
    for (int blade = 0; blade < 2; ++blade) {
        const double angle = frame * kPi / 6 + blade * kPi / 2;
        for (int smear = 5; smear >= 0; --smear) {  // the blade itself last, darkest
            const double a = angle - smear * 0.08;
            const int alpha = 70 - smear * 11;
            Thick(c, kRotorX - std::cos(a) * kRx, kRotorY - std::sin(a) * kRy, kRotorX + std::cos(a) * kRx,
                  kRotorY + std::sin(a) * kRy, 1.6, Rgb(0, 0, 0, alpha));
        }
    }
    Ellipse(c, kRotorX, kRotorY, 3, 2, Rgb(0, 0, 0, 90));  // the hub
}

// Rotor wash seen from above: dust arcs circling the rotor, turned a little
// further each frame, over the turning rotor's shadow.
Canvas RotorWind(int frame) {
    Canvas c(128, 64);
    RotorShadow(c, frame);
    Rng rng("hellecopter_wind");
    for (int ring = 0; ring < 4; ++ring) {
        const double rx = 22 + ring * 11, ry = rx * 0.45;
        for (int arc = 0; arc < 3; ++arc) {
            const double start = arc * 2 * kPi / 3 + frame * 0.7 + ring * 0.9;
            for (double a = start; a < start + 1.3; a += 0.02) {
                const int x = static_cast<int>(kRotorX + std::cos(a) * rx);
                const int y = static_cast<int>(kRotorY + std::sin(a) * ry);
                const int alpha = static_cast<int>(150 * (1 - (a - start) / 1.3)) - ring * 20;
                c.Blend(x, y, Rgb(220, 210, 180, std::max(alpha, 20)));
            }
        }
    }
    for (int i = 0; i < 60; ++i) {  // blown grit
        const double a = rng.Unit() * 2 * kPi + frame * 0.5;
        const double r = 14 + rng.Unit() * 40;
        c.Blend(static_cast<int>(kRotorX + std::cos(a) * r), static_cast<int>(kRotorY + std::sin(a) * r * 0.45),
                Rgb(200, 190, 160, 120));
    }
    return c;
}

// The helicopter's shadow without its rotor: the rotor turns in the wind
// frames drawn under it.
Canvas HeliShadow() {
    Canvas c(128, 64);
    Canvas body(128, 64);
    Ellipse(body, 52, 32, 16, 8, kShadowInk);                // cabin
    Thick(body, 64, 32, 104, 30, 4, kShadowInk);             // tail boom
    Fill(body, 100, 23, 4, 14, kShadowInk);                  // tail rotor
    Thick(body, 44, 42, 68, 42, 1.5, kShadowInk);            // skids
    Thick(body, 44, 22, 68, 22, 1.5, kShadowInk);
    for (int y = 0; y < 64; ++y) {  // one even shade, however the parts overlap
        for (int x = 0; x < 128; ++x) {
            if (body.Opaque(x, y)) c.Set(x, y, kShadowInk);
        }
    }
    return c;
}

// A covered truck from the side, cab to the right.
Canvas Truck() {
    Canvas c(64, 32);
    const Ramp paint = MakeRamp(Rgb(84, 98, 64));
    const Ramp canvas = MakeRamp(Rgb(122, 120, 86));
    // Cargo cover with hoops.
    Fill(c, 2, 4, 40, 20, canvas.mid);
    Fill(c, 2, 4, 40, 2, canvas.light);
    for (int x = 8; x < 42; x += 10) Fill(c, x, 4, 1, 20, canvas.dark);
    Fill(c, 2, 22, 40, 3, paint.dark);
    // Cab.
    Polygon(c, {{42, 10}, {54, 10}, {61, 18}, {61, 25}, {42, 25}}, paint.mid);
    Polygon(c, {{44, 12}, {53, 12}, {58, 18}, {44, 18}}, Rgb(120, 170, 200));
    Fill(c, 42, 10, 12, 1, paint.light);
    Fill(c, 48, 20, 3, 1, paint.dark);
    Fill(c, 59, 21, 3, 2, pal::kKeyYellow);  // lamp
    Fill(c, 2, 24, 60, 2, kGun.dark);        // chassis
    for (const int x : {12, 24, 52}) {
        Ellipse(c, x, 26.5, 4.5, 4.5, Rgb(30, 30, 34));
        Ellipse(c, x, 26.5, 2, 2, kGun.light);
    }
    Outline(c, pal::kInk);
    return c;
}

// The distiller: a tank of sorvik with a column, coils and a flask on top,
// standing on a base; 2 x 4 cells.
Canvas Distiller() {
    Canvas c(32, 64);
    const Ramp steel = MakeRamp(Rgb(140, 150, 160));
    const Ramp copper = MakeRamp(Rgb(190, 110, 60));
    Bevel(c, 1, 52, 30, 11, kGun);                                   // base
    Fill(c, 4, 55, 4, 2, pal::kRed), Fill(c, 10, 55, 4, 2, Rgb(60, 220, 90));
    Fill(c, 4, 20, 18, 32, steel.mid);                               // tank
    Fill(c, 4, 20, 4, 32, steel.light);
    Fill(c, 19, 20, 3, 32, steel.dark);
    Ellipse(c, 13, 20, 9, 3, steel.light);
    Fill(c, 8, 28, 8, 20, Rgb(20, 40, 44));                          // window
    Fill(c, 8, 36, 8, 12, pal::kSorvik);
    Fill(c, 8, 36, 8, 1, Shade(pal::kSorvik, 1.5));
    c.Set(10, 41, pal::kWhite), c.Set(13, 44, Shade(pal::kSorvik, 1.5));
    Fill(c, 11, 6, 4, 14, copper.mid);                               // column
    Fill(c, 11, 6, 1, 14, copper.light);
    Ellipse(c, 13, 5, 4, 3, copper.mid);
    Thick(c, 15, 6, 26, 14, 2, copper.mid);                          // pipe to the coil
    for (int y = 16; y < 40; y += 4) Thick(c, 23, y, 29, y + 2, 2, copper.light);
    Thick(c, 26, 40, 26, 50, 2, copper.mid);
    Ellipse(c, 26, 48, 3.5, 3, Rgb(190, 220, 226));                   // flask
    Ellipse(c, 26, 49, 2.5, 1.6, pal::kSorvik);
    Outline(c, pal::kInk);
    return c;
}

// A wall monitor with a clear window at (4, 4), 56 x 24: the game lays its
// grey panel and the terminal count there, under the monitor.
Canvas BossScreen() {
    Canvas c(64, 32);
    Bevel(c, 0, 0, 64, 30, kConsole);
    Fill(c, 3, 3, 58, 26, Rgb(10, 24, 30));
    Fill(c, 4, 4, 56, 24, kClear);
    Fill(c, 28, 30, 8, 2, kGun.dark);
    c.Set(58, 28, Rgb(60, 220, 90));
    return c;
}

// A console with a hole at (6, 4) where the animated 16 x 8 screen shows,
// drawn a pixel in from the edges so it wears the ink outline.
Canvas BossTerminal() {
    Canvas c(32, 32);
    Bevel(c, 3, 1, 26, 15, kConsole);
    Fill(c, 5, 3, 18, 10, kConsole.dark);
    Fill(c, 24, 4, 3, 2, pal::kRed), Fill(c, 24, 7, 3, 2, pal::kKeyYellow), Fill(c, 24, 10, 3, 2, Rgb(60, 220, 90));
    Polygon(c, {{1, 16}, {31, 16}, {29, 24}, {3, 24}}, kConsole.mid);  // desk
    for (int x = 5; x < 27; x += 3) Fill(c, x, 18, 2, 2, kConsole.light);
    for (int x = 6; x < 26; x += 3) Fill(c, x, 21, 2, 1, kConsole.light);
    Fill(c, 4, 24, 24, 7, kConsole.dark);
    Fill(c, 6, 26, 20, 3, Shade(kConsole.dark, 0.8));
    Outline(c, pal::kInk);
    Fill(c, 6, 4, 16, 8, kClear);  // after the outline, which would line the hole
    return c;
}

// The level-select console: the game lays its screen boxes and ticker in the
// clear window at (20, 1), 87 x 12.
Canvas LevelTerminal() {
    Canvas c(128, 32);
    Bevel(c, 0, 0, 128, 32, kConsole);
    Fill(c, 19, 0, 89, 14, kConsole.dark);
    Fill(c, 20, 1, 87, 12, kClear);
    Fill(c, 4, 4, 12, 8, Rgb(20, 30, 36));
    Text(c, 5, 5, "LVL", Rgb(90, 255, 120));
    Fill(c, 0, 16, 128, 1, kConsole.light);
    for (int x = 6; x < 122; x += 5) Fill(c, x, 19, 4, 3, kConsole.light);  // keys
    for (int x = 9; x < 119; x += 5) Fill(c, x, 23, 4, 3, kConsole.light);
    Fill(c, 40, 27, 48, 3, kConsole.light);
    const Rgba lamps[] = {pal::kRed, pal::kKeyYellow, Rgb(60, 220, 90)};
    for (int i = 0; i < 3; ++i) Fill(c, 111 + i * 5, 4, 3, 3, lamps[i]);
    Fill(c, 111, 9, 13, 3, Rgb(20, 30, 36));
    return c;
}

// The terminal's 16 x 8 screen: dim when inactive (row 0), lines of green
// text when active (row 1). The game flips it each second, so the lines
// are set off to one side.
Canvas TerminalScreen(int, int row) {
    Canvas c(16, 8);
    if (row == 0) {
        Fill(c, 0, 0, 16, 8, Rgb(40, 10, 10));
        for (int y = 1; y < 8; y += 2) Fill(c, 0, y, 16, 1, Rgb(56, 16, 14));
        Fill(c, 1, 1, 3, 1, Rgb(160, 40, 30));
        return c;
    }
    Fill(c, 0, 0, 16, 8, Rgb(8, 30, 16));
    const int lengths[] = {11, 7, 13};
    for (int i = 0; i < 3; ++i) Fill(c, 1, 1 + i * 2, lengths[i], 1, Rgb(90, 255, 120));
    c.Set(14, 5, Rgb(200, 255, 210));
    return c;
}

// A colour test card: bars, a grey ramp, and corner marks.
Canvas TestCard() {
    Canvas c(32, 16);
    const Rgba bars[] = {pal::kWhite, pal::kKeyYellow, Rgb(0, 220, 220), Rgb(0, 200, 0),
                         Rgb(220, 0, 220), Rgb(220, 0, 0), Rgb(0, 0, 220), Rgb(20, 20, 20)};
    for (int i = 0; i < 8; ++i) Fill(c, i * 4, 0, 4, 10, bars[i]);
    for (int x = 0; x < 32; ++x) Fill(c, x, 10, 1, 6, Rgb(x * 8, x * 8, x * 8));
    c.Set(0, 0, pal::kInk), c.Set(31, 0, pal::kInk);
    return c;
}

}  // namespace

void AddProps(std::vector<Painting>& out) {
    out.push_back({"128x64/hellecopter_wind.png", [] { return Sheet(1, 3, 128, 64, [](int, int f) { return RotorWind(f); }); }});
    out.push_back({"128x64/hellecopter_shadow.png", HeliShadow});
    out.push_back({"64x32/truck.png", Truck});
    out.push_back({"32x64/distiller.png", Distiller});
    out.push_back({"64x32/boss_screen.png", BossScreen});
    out.push_back({"32x32/boss_terminal.png", BossTerminal});
    out.push_back({"128x32/level_terminal.png", LevelTerminal});
    out.push_back({"16x8/terminal_screen.png", [] { return Sheet(1, 2, 16, 8, TerminalScreen); }});
    out.push_back({"32x16/test.png", TestCard});
}

}  // namespace assetgen
