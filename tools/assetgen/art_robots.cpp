// The game's machines: the trash-can robot, the floor robot, the orb and
// the turrets named by no code.
#include "assetgen/art.h"
#include "assetgen/draw.h"
#include "assetgen/palette.h"

namespace assetgen {

namespace {

const Ramp kCan = MakeRamp(Rgb(120, 138, 128));
const Ramp kDarkMetal = MakeRamp(Rgb(70, 76, 86));
constexpr Rgba kEye = Rgb(255, 60, 40);

// Trash can: a ribbed bin on treads whose lid lifts frame by frame so its
// eye can peek out. Rows: side view facing right, front, back.
Canvas TrashCan(int frame, int row) {
    Canvas c(16, 32);
    const int lid = frame;  // lid raised 0, 1 or 2 pixels
    // Treads.
    Fill(c, 2, 27, 12, 3, kDarkMetal.mid);
    for (int x = 2 + frame % 2; x < 14; x += 2) c.Set(x, 28, kDarkMetal.dark);
    // Body with ribs.
    Fill(c, 3, 15, 10, 12, kCan.mid);
    Fill(c, 3, 15, 2, 12, kCan.light);
    Fill(c, 11, 15, 2, 12, kCan.dark);
    for (int y = 18; y < 27; y += 3) Fill(c, 3, y, 10, 1, kCan.dark);
    // Eye slot under the lid, glowing when the lid is up.
    const Rgba slot = lid > 0 ? kEye : Shade(kEye, 0.4);
    Fill(c, 3, 13 - lid, 10, 2 + lid, pal::kInk);
    if (row == 0) Fill(c, 9, 14 - lid, 3, 1, slot);
    if (row == 1) {
        Fill(c, 5, 14 - lid, 2, 1, slot);
        Fill(c, 9, 14 - lid, 2, 1, slot);
    }
    if (row != 2 && lid > 0) Glow(c, row == 0 ? 10.5 : 8, 14.5 - lid, 3, WithAlpha(kEye, 120));
    // Lid with handle.
    Fill(c, 2, 11 - lid, 12, 2, kCan.light);
    Fill(c, 2, 12 - lid, 12, 1, kCan.mid);
    Fill(c, 6, 9 - lid, 4, 2, kCan.dark);
    if (row == 2) {
        Fill(c, 6, 19, 4, 5, kDarkMetal.mid);  // hatch on the back
        Box(c, 6, 19, 4, 5, kDarkMetal.dark);
    }
    if (row == 0) Fill(c, 13, 20, 2, 2, kDarkMetal.light);  // gun port facing forward
    Outline(c, pal::kInk);
    Canvas out(16, 32);
    Ellipse(out, 8, 30.5, 7, 1.5, pal::kShadow);
    out.Paste(c, 0, 0);
    return out;
}

// Floor robot: a flat disc that sweeps along the floor. The game plays
// frames 0, 1, 2, 1: the shell rocks from side to side and rides a pixel
// higher in the middle frame, the brushes turn and the light blinks.
Canvas FloorRobot(int frame) {
    Canvas c(16, 32);
    const Ramp shell = MakeRamp(Rgb(200, 200, 190));
    const int rock = frame - 1;            // -1, 0, 1
    const double rise = frame == 1 ? -1 : 0;
    Ellipse(c, 8, 26 + rise, 7, 4, kDarkMetal.mid);
    // A dark rim round the pale shell keeps it apart from the floor it
    // sweeps, which is nearly as bright as the shell's shadowed side.
    Ellipse(c, 8 + 0.5 * rock, 25 + rise, 7, 3.5, Shade(shell.dark, 0.6));
    Ellipse(c, 8 + 0.5 * rock, 25 + rise, 6, 2.6, shell.mid);
    Ellipse(c, 7 + rock, 24.3 + rise, 4.2, 1.6, shell.light);
    Fill(c, 4, static_cast<int>(27 + rise), 8, 1, shell.dark);
    const Rgba lights[] = {Rgb(60, 220, 90), Rgb(240, 200, 40), Rgb(60, 220, 90)};
    c.Set(8 + rock, static_cast<int>(24 + rise), lights[frame]);
    if (frame == 1) c.Set(9, static_cast<int>(24 + rise), lights[frame]);
    // Brushes spin underneath, one bristle further round each frame.
    const int bx[] = {1, 2, 3};
    c.Set(bx[frame], 28, kDarkMetal.light);
    c.Set(15 - bx[frame], 28, kDarkMetal.light);
    c.Set(bx[2 - frame], 29, kDarkMetal.dark);
    c.Set(15 - bx[2 - frame], 29, kDarkMetal.dark);
    Outline(c, pal::kInk);
    Canvas out(16, 32);
    Ellipse(out, 8, 29.5, 7, 1.5, pal::kShadow);
    out.Paste(c, 0, 0);
    return out;
}

// Orb: a hovering sphere with one lens, bobbing frame by frame over its
// shadow. Rows: facing right, front, back.
Canvas Orb(int frame, int row) {
    Canvas c(16, 32);
    const double cy = 13 + frame;
    const Ramp shell = MakeRamp(Rgb(150, 120, 190));
    Ellipse(c, 8, cy, 5.5, 5.5, shell.mid);
    Ellipse(c, 7, cy - 1, 4, 4, shell.light);
    c.Set(6, static_cast<int>(cy) - 3, shell.shine);
    c.Set(5, static_cast<int>(cy) - 2, shell.shine);
    Fill(c, 2, static_cast<int>(cy), 12, 1, shell.dark);  // seam
    // Fins.
    Fill(c, 1, static_cast<int>(cy) - 1, 1, 3, kDarkMetal.mid);
    Fill(c, 14, static_cast<int>(cy) - 1, 1, 3, kDarkMetal.mid);
    if (row == 0) {
        Ellipse(c, 11.5, cy + 0.5, 2, 2, pal::kInk);
        c.Set(12, static_cast<int>(cy), kEye);
    } else if (row == 1) {
        Ellipse(c, 8, cy + 1, 2.2, 2.2, pal::kInk);
        c.Set(8, static_cast<int>(cy) + 1, kEye);
        c.Set(7, static_cast<int>(cy) + 1, Shade(kEye, 0.7));
    } else {
        Fill(c, 6, static_cast<int>(cy) - 3, 4, 3, kDarkMetal.mid);  // vent
        Fill(c, 6, static_cast<int>(cy) - 2, 4, 1, kDarkMetal.dark);
    }
    Outline(c, pal::kInk);
    if (row != 2) Glow(c, row == 0 ? 12.5 : 8.5, cy + 1, 3.5, WithAlpha(kEye, 110));
    Canvas out(16, 32);
    Ellipse(out, 8, 29.5, 4.5 - frame * 0.5, 1.3, pal::kShadow);
    // Thruster glow under the orb.
    Glow(out, 8, cy + 7, 3, Rgb(120, 200, 255, 150));
    out.Paste(c, 0, 0);
    return out;
}

Canvas FloorTurret(int frame) {
    Canvas c(8, 16);
    Fill(c, 1, 12, 6, 3, kDarkMetal.mid);
    Fill(c, 1, 12, 6, 1, kDarkMetal.light);
    Fill(c, 3, 7, 2, 5, kDarkMetal.dark);
    Ellipse(c, 4, 6, 3, 2.5, MakeRamp(Rgb(150, 60, 50)).mid);
    Fill(c, 2, 5, 2, 1, MakeRamp(Rgb(150, 60, 50)).light);
    Fill(c, 4, 2, 1, 3, pal::kGunmetal);
    c.Set(4, 6, frame == 0 ? Shade(kEye, 0.5) : kEye);
    Outline(c, pal::kInk);
    if (frame == 1) Glow(c, 4.5, 1.5, 2.5, Rgb(255, 240, 150, 255));
    return c;
}

// Four views of a wall turret: barrel down, right, up, left.
Canvas WallTurret(int col, int row) {
    Canvas c(8, 8);
    const Ramp body = MakeRamp(Rgb(150, 60, 50));
    Ellipse(c, 4, 4, 3, 3, body.mid);
    Ellipse(c, 3.5, 3.5, 1.8, 1.8, body.light);
    c.Set(4, 4, kEye);
    Canvas barrel(8, 8);
    Fill(barrel, 3, 5, 2, 3, pal::kGunmetal);
    c.Paste(barrel, 0, 0);
    const int turn = row * 2 + col;
    Canvas out = c;
    if (turn == 1) {  // right: transpose the "down" drawing
        out = Canvas(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) out.Set(y, x, c.Get(x, y));
    } else if (turn == 2) {
        out = c.MirrorY();
    } else if (turn == 3) {
        out = Canvas(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) out.Set(7 - y, x, c.Get(x, y));
    }
    return out;
}

// A wall-mounted tank of sorvik, glowing through its window.
Canvas WallSorvik() {
    Canvas c(8, 16);
    Bevel(c, 1, 1, 6, 14, kDarkMetal);
    Fill(c, 2, 3, 4, 10, Shade(pal::kSorvik, 0.45));
    Fill(c, 2, 6, 4, 7, pal::kSorvik);
    Fill(c, 2, 6, 1, 7, Shade(pal::kSorvik, 1.3));
    c.Set(4, 8, pal::kWhite);
    c.Set(3, 10, Shade(pal::kSorvik, 1.5));
    Fill(c, 3, 13, 2, 2, pal::kBrass);
    return c;
}

}  // namespace

void AddRobots(std::vector<Painting>& out) {
    out.push_back({"16x32/droid_1_sheet.png", [] { return Sheet(3, 3, 16, 32, TrashCan); }});
    out.push_back({"16x32/droid_1.png", [] { return TrashCan(0, 1); }});
    out.push_back({"16x32/droid_2_sheet.png", [] { return Sheet(3, 1, 16, 32, [](int f, int) { return FloorRobot(f); }); }});
    out.push_back({"16x32/droid_2.png", [] { return FloorRobot(0); }});
    out.push_back({"16x32/droid_3_sheet.png", [] { return Sheet(3, 3, 16, 32, Orb); }});
    out.push_back({"16x32/droid_3.png", [] { return Orb(0, 1); }});
    out.push_back({"8x16/floor_turret.png", [] { return Sheet(2, 1, 8, 16, [](int f, int) { return FloorTurret(f); }); }});
    out.push_back({"8x8/small_wall_turret.png", [] { return Sheet(2, 2, 8, 8, WallTurret); }});
    out.push_back({"8x16/wall_sorvik.png", WallSorvik});
}

}  // namespace assetgen
