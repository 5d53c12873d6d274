// Doors and locks: the tall door in a wall face, the side door in a side
// wall, their lock overlays, and the level's end doors.
#include "assetgen/art.h"
#include "assetgen/draw.h"
#include "assetgen/palette.h"
#include "assetgen/pixfont.h"

namespace assetgen {

namespace {

const Ramp kFrame = MakeRamp(Rgb(70, 76, 90));
const Ramp kDoor = MakeRamp(Rgb(120, 132, 150));
constexpr Rgba kGap = Rgb(16, 16, 22);

void Hazard(Canvas& c, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) c.Set(x + i, y + j, ((i + j) / 2) % 2 == 0 ? pal::kKeyYellow : pal::kInk);
    }
}

// The tall door: closed, and half open. The lock is drawn over it at (4, 12).
Canvas TallDoor(int frame) {
    Canvas c(16, 32);
    Fill(c, 0, 0, 16, 4, kFrame.dark);
    Fill(c, 0, 3, 16, 1, kFrame.light);
    Fill(c, 0, 4, 2, 28, kFrame.mid);
    Fill(c, 14, 4, 2, 28, kFrame.mid);
    Fill(c, 0, 4, 1, 28, kFrame.light);
    Fill(c, 15, 4, 1, 28, kFrame.dark);
    if (frame == 0) {
        Bevel(c, 2, 4, 6, 27, kDoor);
        Bevel(c, 8, 4, 6, 27, kDoor);
        Fill(c, 7, 4, 2, 27, kFrame.dark);
        Hazard(c, 2, 26, 12, 3);
        Fill(c, 3, 6, 3, 4, Rgb(90, 150, 190));  // windows
        Fill(c, 10, 6, 3, 4, Rgb(90, 150, 190));
    } else {
        Fill(c, 2, 4, 12, 27, kGap);
        Bevel(c, 2, 4, 3, 27, kDoor);
        Bevel(c, 11, 4, 3, 27, kDoor);
        Hazard(c, 2, 26, 3, 3);
        Hazard(c, 11, 26, 3, 3);
    }
    Fill(c, 0, 31, 16, 1, Shade(kFrame.dark, 0.7));
    return c;
}

// The side door seen from above, as a slab in a side wall: closed, and slid
// away into its frame.
Canvas SideDoor(int, int row) {
    Canvas c(16, 16);
    Fill(c, 4, 0, 8, 2, kFrame.mid);
    Fill(c, 4, 14, 8, 2, kFrame.mid);
    if (row == 0) {
        Bevel(c, 5, 2, 6, 12, kDoor);
        Fill(c, 7, 2, 2, 12, kDoor.light);
        Hazard(c, 5, 12, 6, 1);
    } else {
        Fill(c, 5, 2, 6, 12, kGap);
        Bevel(c, 5, 2, 6, 3, kDoor);
        Bevel(c, 5, 11, 6, 3, kDoor);
    }
    Outline(c, pal::kInk);
    return c;
}

// A padlock in 8 x 8 with a pixel free on every side for the outline that
// every other thing in the game wears.
Canvas Padlock(const Ramp& r) {
    Canvas c(8, 8);
    Ring(c, 4, 3.5, 2.5, 1.3, pal::kSteel);
    Fill(c, 1, 3, 6, 4, r.mid);
    Fill(c, 1, 3, 6, 1, r.light);
    Fill(c, 1, 6, 6, 1, r.dark);
    c.Set(4, 4, pal::kInk);
    c.Set(4, 5, pal::kInk);
    Outline(c, pal::kInk);
    return c;
}

// The lock lamp on the side door, in both door states.
Canvas SideDoorLock(int, int row) {
    Canvas c(16, 16);
    const int y = row == 0 ? 5 : 1;
    Fill(c, 6, y, 4, 5, pal::kInk);
    Fill(c, 7, y + 1, 2, 3, pal::kKeyYellow);
    c.Set(7, y + 1, Shade(pal::kKeyYellow, 1.5));
    return c;
}

// The old top-down door: closed, open.
Canvas FlatDoor(int frame) {
    Canvas c(16, 16);
    Fill(c, 0, 5, 2, 6, kFrame.mid);
    Fill(c, 14, 5, 2, 6, kFrame.mid);
    if (frame == 0) {
        Bevel(c, 2, 6, 12, 4, kDoor);
    } else {
        Bevel(c, 2, 6, 3, 4, kDoor);
        Bevel(c, 11, 6, 3, 4, kDoor);
    }
    Outline(c, pal::kInk);
    return c;
}

// End doors: the gate out of the level (column 0) and the shuttered wall
// that flanks it (column 1). Both tile side by side.
Canvas EndDoor(int col, int) {
    Canvas c(32, 64);
    const Ramp top = MakeRamp(Rgb(52, 58, 74));
    Fill(c, 0, 0, 32, 14, top.mid);
    Fill(c, 0, 14, 32, 1, Rgb(156, 166, 184));
    Fill(c, 0, 15, 32, 49, kFrame.mid);
    Fill(c, 0, 15, 2, 49, kFrame.dark);
    Fill(c, 30, 15, 2, 49, kFrame.dark);
    Fill(c, 0, 62, 32, 2, Shade(kFrame.dark, 0.6));
    if (col == 1) {
        const Ramp shutter = MakeRamp(Rgb(128, 120, 104));
        Fill(c, 3, 18, 26, 44, shutter.mid);
        for (int y = 18; y < 62; y += 3) Fill(c, 3, y, 26, 1, shutter.dark), Fill(c, 3, y + 1, 26, 1, shutter.light);
        Fill(c, 3, 58, 26, 4, shutter.dark);
        return c;
    }
    Fill(c, 3, 24, 26, 38, kGap);
    Bevel(c, 4, 25, 12, 37, MakeRamp(Rgb(70, 130, 90)));
    Bevel(c, 16, 25, 12, 37, MakeRamp(Rgb(70, 130, 90)));
    Hazard(c, 4, 56, 24, 4);
    Fill(c, 15, 25, 2, 37, pal::kInk);
    // The sign over the gate.
    Fill(c, 6, 16, 20, 7, pal::kInk);
    Text(c, 8, 17, "EXIT", Rgb(90, 255, 120));
    Glow(c, 16, 19.5, 12, Rgb(90, 255, 120, 60));
    return c;
}

}  // namespace

void AddDoors(std::vector<Painting>& out) {
    out.push_back({"16x32/talldoor.png", [] { return Sheet(2, 1, 16, 32, [](int f, int) { return TallDoor(f); }); }});
    out.push_back({"tiles/side_door.png", [] { return Sheet(1, 2, 16, 16, SideDoor); }});
    out.push_back({"tiles/side_door_lock.png", [] { return Sheet(1, 2, 16, 16, SideDoorLock); }});
    out.push_back({"tiles/door.png", [] { return Sheet(2, 1, 16, 16, [](int f, int) { return FlatDoor(f); }); }});
    out.push_back({"8x8/door_lock.png", [] { return Padlock(MakeRamp(pal::kKeyYellow)); }});
    out.push_back({"32x64/enddoors.png", [] { return Sheet(2, 1, 32, 64, EndDoor); }});
}

}  // namespace assetgen
