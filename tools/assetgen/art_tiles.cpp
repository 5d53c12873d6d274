// Floors and walls per climate. Walls are drawn by the role each sheet cell
// plays (which sides face floor); every pattern is symmetric within its cell
// so that the flipped tiles the game makes join their neighbours.
#include <cstdlib>
#include <functional>
#include <vector>

#include "assetgen/art.h"
#include "assetgen/draw.h"
#include "assetgen/palette.h"

namespace assetgen {

namespace {

struct WallLook {
    Ramp top;   // the wall's upper surface, seen from above
    Rgba rim;   // the lit edge where the upper surface ends
    // A canopy instead of a built wall: its edges are scalloped leaves over
    // a dark underside rather than a straight lit rim.
    bool leafy = false;
    Rgba under{};  // the canopy's underside
    // Colour of the front face at face row fy (0 under the rim, 27 rows in
    // all over the cap and the tile below it) and column x.
    std::function<Rgba(int fy, int x)> face;
    // Texture of the upper surface; must not depend on the neighbours.
    std::function<Rgba(int x, int y)> topAt;
    // Other faces for the spare cells 4, 7 and 10 (at most three), which
    // the game shows instead of the face cell from cell to cell. Their
    // rows are face rows 11 to 26, like the face cell's, and must join the
    // cap above it.
    std::vector<std::function<Rgba(int fy, int x)>> faceVariants;
};

constexpr int kCapTop = 4;  // rows of upper surface in a cap, then the rim

enum Side { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

// A per-pixel hash, so textures tile at any cell size.
double Hash(int x, int y, int salt) {
    std::uint64_t h = static_cast<std::uint64_t>(x * 73856093) ^ static_cast<std::uint64_t>(y * 19349663) ^
                      static_cast<std::uint64_t>(salt * 83492791);
    h ^= h >> 13;
    h *= 0x5bd1e995;
    h ^= h >> 15;
    return static_cast<double>(h % 1000) / 1000.0;
}

// How far a canopy's dark underside reaches in from its edge at position u
// along it (1 to 3 pixels, in clusters two pixels wide).
int UnderDepth(int u) {
    const double h = Hash(u / 2, 0, 21);
    return 1 + (h > 0.4) + (h > 0.8);
}

// The edge of the upper surface k pixels in from a side, at position u
// along it: a built wall's two-pixel lit rim, or a canopy's scalloped
// underside with a lit leaf edge above it. Clear where the surface shows.
Rgba EdgeAt(const WallLook& w, int u, int k) {
    if (!w.leafy) return k == 0 ? w.rim : k == 1 ? Mix(w.rim, w.top.mid, 0.5) : kClear;
    const int depth = UnderDepth(u);
    return k < depth ? w.under : k == depth ? w.top.light : kClear;
}

// Upper surface with edges on the given sides. Along the top and bottom the
// edge is symmetric in the cell, like everything a flipped tile shows.
Canvas Top(const WallLook& w, int sides) {
    Canvas c(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) c.Set(x, y, w.topAt(x, y));
    }
    for (int u = 0; u < 16; ++u) {
        const int mu = u < 8 ? u : 15 - u;
        for (int k = 0; k < 4; ++k) {
            auto put = [&](int x, int y, Rgba colour) {
                if (colour != kClear) c.Set(x, y, colour);
            };
            if (sides & kLeft) put(k, u, EdgeAt(w, u, k));
            if (sides & kRight) put(15 - k, u, EdgeAt(w, u, k));
            if (sides & kTop) put(u, k, EdgeAt(w, mu, k));
            if (sides & kBottom) put(u, 15 - k, EdgeAt(w, mu, k));
        }
    }
    if (!w.leafy && (sides & kTop) && (sides & kLeft)) c.Set(1, 1, w.rim);
    if (!w.leafy && (sides & kTop) && (sides & kRight)) c.Set(14, 1, w.rim);
    return c;
}

// The outer corner nub where only a diagonal neighbour is floor.
void CornerNub(Canvas& c, const WallLook& w, bool left) {
    const int x0 = left ? 0 : 15, x1 = left ? 1 : 14;
    const Rgba edge = w.leafy ? w.under : w.rim;
    c.Set(x0, 0, edge);
    c.Set(x1, 0, edge);
    c.Set(x0, 1, edge);
    c.Set(x1, 1, w.leafy ? w.top.light : Mix(w.rim, w.top.mid, 0.5));
}

// The edge of one side, left or right, over rows y0 to y1 - 1.
void SideEdge(Canvas& c, const WallLook& w, bool left, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
        for (int k = 0; k < 4; ++k) {
            const Rgba colour = EdgeAt(w, y, k);
            if (colour != kClear) c.Set(left ? k : 15 - k, y, colour);
        }
    }
}

void Face(Canvas& c, const WallLook& w, int y0, int fy0, int rows) {
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < 16; ++x) c.Set(x, y0 + y, w.face(fy0 + y, x));
    }
}

// The cap above a wall face: upper surface, rim, the face's upper rows.
// A canopy's front edge hangs over the trunks: leaves a pixel or two
// deep, then the dark underside.
void CapEdge(Canvas& c, const WallLook& w) {
    for (int x = 0; x < 16; ++x) {
        if (!w.leafy) {
            c.Set(x, kCapTop, w.rim);
            continue;
        }
        const int mx = x < 8 ? x : 15 - x;
        const int leaves = UnderDepth(mx + 5) - 1;
        for (int k = 0; k < leaves; ++k) c.Set(x, kCapTop + k, k == 0 ? w.top.light : w.top.mid);
        c.Set(x, kCapTop + leaves, w.under);
        c.Set(x, kCapTop + leaves + 1, Mix(w.under, w.face(leaves, x), 0.5));
    }
}

Canvas Cap(const WallLook& w) {
    Canvas c = Top(w, 0);
    Face(c, w, kCapTop + 1, 0, 16 - kCapTop - 1);
    CapEdge(c, w);
    return c;
}

// The wall face standing on the floor: the face's lower rows and a shadow
// line where it meets the floor.
Canvas FaceTile(const std::function<Rgba(int fy, int x)>& face) {
    Canvas c(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) c.Set(x, y, face(16 - kCapTop - 1 + y, x));
    }
    for (int x = 0; x < 16; ++x) c.Set(x, 15, Shade(face(26, x), 0.55));
    return c;
}
Canvas FaceTile(const WallLook& w) { return FaceTile(w.face); }

// Spare cell `index` of a wall sheet: another face where the look has one.
Canvas SpareOr(const WallLook& w, std::size_t index, const std::function<Canvas()>& spare) {
    return index < w.faceVariants.size() ? FaceTile(w.faceVariants[index]) : spare();
}

// The 4 x 4 wall sheet, cells as the tile table addresses them.
Canvas WallSheet(const WallLook& w) {
    return Sheet(4, 4, 16, 16, [&](int col, int row) {
        switch (row * 4 + col) {
            case 0: return Cap(w);  // 32
            case 1: {               // 36: cap over the right-hand side wall
                Canvas c = Top(w, 0);
                SideEdge(c, w, true, kCapTop, 16);
                return c;
            }
            case 2: {  // 33: cap where the wall's right end shows
                Canvas c = Cap(w);
                SideEdge(c, w, false, 0, kCapTop);
                return c;
            }
            case 3: return Top(w, 0);               // 35: inside a thick wall
            case 4:  // spare: a face with a sign
                return SpareOr(w, 0, [&] {
                    Canvas c = FaceTile(w);
                    Bevel(c, 4, 3, 8, 5, MakeRamp(pal::kKeyYellow));
                    Fill(c, 6, 5, 4, 1, pal::kInk);
                    return c;
                });
            case 5: return Top(w, kLeft);  // 38
            case 6: return FaceTile(w);    // 31
            case 7: return SpareOr(w, 1, [&] { return Top(w, 0); });  // spare
            case 8: return Top(w, kTop | kLeft);                     // 42
            case 9: return Top(w, kLeft | kRight);                   // 40
            case 10: return SpareOr(w, 2, [&] { return Top(w, kBottom); });  // spare
            case 11: {                              // 45: floor only up and left, diagonally
                Canvas c = Top(w, 0);
                CornerNub(c, w, true);
                return c;
            }
            case 12: return Top(w, kTop | kLeft | kRight);  // 44
            case 13: {                                      // 47
                Canvas c = Top(w, kLeft);
                CornerNub(c, w, false);
                return c;
            }
            case 14: return Top(w, kLeft | kRight | kTop | kBottom);  // spare: a pillar
            default: return Top(w, kTop);                             // 41
        }
    });
}

// Walls above crawl floor: a low face with an opening to crawl through.
// Cells: neither side floor, floor right, floor on both sides, floor left.
Canvas CrawlWallSheet(const WallLook& w, Rgba opening, Rgba slat) {
    return Sheet(2, 2, 16, 16, [&](int col, int row) {
        const bool right = (col == 1 && row == 0) || (col == 0 && row == 1);
        const bool left = (col == 1 && row == 1) || (col == 0 && row == 1);
        Canvas c = Top(w, (left ? kLeft : 0) | (right ? kRight : 0));
        Face(c, w, kCapTop + 1, 16, 11);
        CapEdge(c, w);
        Fill(c, 2, 9, 12, 7, opening);
        Fill(c, 2, 9, 12, 1, Shade(opening, 0.5));
        for (int x = 3; x < 14; x += 3) Fill(c, x, 10, 1, 6, slat);
        if (left) SideEdge(c, w, true, kCapTop, 16);
        if (right) SideEdge(c, w, false, kCapTop, 16);
        return c;
    });
}

WallLook FacilityWall() {
    WallLook w;
    w.top = MakeRamp(Rgb(52, 58, 74));
    w.rim = Rgb(156, 166, 184);
    w.topAt = [top = w.top](int x, int y) {
        const int mx = x < 8 ? x : 15 - x;  // symmetric in the cell
        return Hash(mx, y, 1) < 0.08 ? top.light : top.mid;
    };
    const Ramp panel = MakeRamp(Rgb(104, 112, 130));
    w.face = [panel](int fy, int x) {
        const int mx = x < 8 ? x : 15 - x;
        const int py = fy % 9;
        if (py == 0) return panel.light;
        if (py == 8) return panel.dark;
        if (mx == 0) return panel.dark;
        if (mx == 1) return panel.light;
        if (fy >= 22) return Shade(panel.mid, 0.8);  // kick plate
        if (mx == 3 && (py == 2 || py == 6)) return panel.shine;  // rivets
        return panel.mid;
    };
    return w;
}

// Two trunks under the canopy's edge: where each stands under the cap
// (columns l to r - 1, alike in every layout so that any face joins the
// cap above it) and how far its left and right edges have moved by the
// foot; a lit trunk stands in front of a shaded one. The ferns' ragged tops and the undergrowth's clumps shift
// with the layout too.
struct Trunk {
    int l, r;
    int footL, footR;
    bool shaded;
};
struct Trunks {
    Trunk nearT, farT;
    int fernShift = 0;
    int salt = 0;
};

// The face of the forest wall (see ForestWall) with the given trunks.
std::function<Rgba(int fy, int x)> ForestFace(const Trunks& t) {
    const Ramp bark = MakeRamp(Rgb(92, 66, 46));
    return [bark, t](int fy, int x) {
        // The rows a cap shows are symmetric in the cell: a wall's left end
        // is its right end mirrored and must still join the face below.
        const bool cap = fy < 11;
        const int hx = cap ? (x < 8 ? x : 15 - x) : x;
        if (fy < 6 && Hash(hx, fy, 27) < 0.5 - fy * 0.08) {  // leaves hanging over the trunks
            return Hash(hx, fy, 28) < 0.4 ? Rgb(56, 108, 56) : Rgb(36, 72, 40);
        }
        // Ferns along the foot, their tops ragged (from 3 to 12 rows up)
        // and nowhere level, in two greens with lit fronds.
        if (!cap) {
            static constexpr int kFern[16] = {20, 18, 17, 19, 22, 21, 24, 23, 16, 15, 17, 20, 23, 22, 19, 21};
            const int top = kFern[(x + t.fernShift) % 16];
            if (fy >= top) {
                const double h = Hash(x, fy, 32 + t.salt);
                if (fy == top) return h < 0.5 ? Rgb(70, 120, 52) : Rgb(52, 98, 46);
                return h < 0.18 ? Rgb(70, 120, 52) : h < 0.6 ? Rgb(40, 80, 40) : Rgb(30, 60, 32);
            }
        }
        // Edges at row fy: as under the cap down to row 10, then moving
        // fast at first and slower towards the foot (row 26), so that the
        // trunks part from the cap's even spacing right under it.
        auto edges = [&](const Trunk& k, int& l, int& r) {
            const int down = cap ? 0 : fy - 10;
            const int share = down * (32 - down);  // of 256
            l = k.l + k.footL * share / 256;
            r = k.r + k.footR * share / 256;
        };
        auto barkAt = [&](int l, int r) {
            if (x == r - 1 || (cap && x == l)) return Shade(bark.dark, 0.7);
            if (x == l) return fy % 7 == 3 ? bark.mid : bark.light;
            if (Hash(hx, fy, 25) < 0.06) return Rgb(70, 120, 58);  // moss in the bark
            if (!cap && x == l + 2 && Hash(l, fy / 4, 26) < 0.2) return Shade(bark.dark, 0.8);  // a knot
            return Hash(hx, fy / 2, 3) < 0.3 ? bark.dark : bark.mid;
        };
        // Under the canopy both trunks are alike; lower down a shaded one
        // stands further back.
        for (const Trunk* k : {&t.nearT, &t.farT}) {
            int l = 0, r = 0;
            edges(*k, l, r);
            if (x >= l && x < r) return cap || !k->shaded ? barkAt(l, r) : Shade(barkAt(l, r), 0.5);
        }
        // Undergrowth between the trunks: clumps of leaves in the dark,
        // so the gaps are not an even black between bars.
        const double h = Hash(hx, fy / 2, 24 + t.salt), clump = Hash(hx / 2, fy / 3, 33 + t.salt);
        if (fy >= 4 && clump < 0.3) return h < 0.5 ? Rgb(44, 84, 40) : Rgb(34, 66, 34);
        if (h < 0.22) return Rgb(44, 84, 40);
        if (h < 0.3) return Rgb(60, 104, 46);
        return fy < 4 ? Rgb(18, 32, 20) : Rgb(24, 40, 26);
    };
}

// Trees seen from above and in front: a canopy of leaves in clusters of
// several greens, and under its edge two trunks a cell. The face cell's
// near trunk leans and thickens while the far one is slim, in shade and
// lost in ferns whose ragged tops hide both feet. The three other faces
// keep the trunks' places under the cap but not below it: two trunks that
// meet in one (a forked tree), two that splay apart, and a thick one with
// flaring roots beside a slim one; the game picks among the four, mirrored
// or not, by the cell, so a row of cells reads as a thicket, not a fence.
WallLook ForestWall() {
    WallLook w;
    w.top = MakeRamp(Rgb(40, 88, 46));
    w.rim = Rgb(120, 186, 90);
    w.leafy = true;
    w.under = Rgb(16, 30, 18);
    // Leaves are noise, so unlike the built walls' panels they need not be
    // symmetric in the cell: a flipped tile joins as well as any other.
    w.topAt = [top = w.top](int x, int y) {
        const double cluster = Hash(x / 2 + (y / 2) % 2, y / 2, 2), leaf = Hash(x, y, 22);
        if (leaf > 0.95) return Rgb(130, 160, 70);  // a leaf turning
        if (cluster < 0.25) return leaf < 0.55 ? top.light : top.mid;
        if (cluster > 0.8) return leaf < 0.5 ? top.dark : top.mid;
        return leaf < 0.15 ? top.light : leaf > 0.85 ? top.dark : top.mid;
    };
    w.face = ForestFace({{3, 7, 1, 3, false}, {9, 13, 2, -1, true}});
    w.faceVariants = {
        ForestFace({{3, 7, 3, 4, false}, {9, 13, -3, -3, true}, 5, 1}),  // forked
        ForestFace({{3, 7, -2, -3, false}, {9, 13, 2, 2, false}, 9, 2}),  // splayed
        ForestFace({{3, 7, -1, 1, false}, {9, 13, 1, 0, true}, 12, 3}),  // roots
    };
    return w;
}

using FloorFn = std::function<Rgba(int x, int y)>;

// Floors are the stage the actors stand on: darker than the actors and
// with a gentler ramp than theirs, so a figure, robot or pickup reads by
// its brightness and not by its outline alone.
Ramp FloorRamp(Rgba base) { return {Shade(base, 0.8), base, Shade(base, 1.12), Shade(base, 1.25)}; }

Canvas FloorCell(const FloorFn& f) {
    Canvas c(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) c.Set(x, y, f(x, y));
    }
    return c;
}

// Metal plate with bevelled edges and rivets.
Rgba Plate(int x, int y, const Ramp& r) {
    if (x == 0 || y == 0) return r.light;
    if (x == 15 || y == 15) return r.dark;
    if ((x == 2 || x == 13) && (y == 2 || y == 13)) return r.shine;
    return Hash(x, y, 5) < 0.1 ? Shade(r.mid, 0.94) : r.mid;
}

// Diamond tread plate.
Rgba Tread(int x, int y, const Ramp& r) {
    const int u = (x + y) % 4, v = (x - y + 16) % 4;
    if (u == 0 && y % 4 < 2) return r.light;
    if (v == 0 && y % 4 >= 2) return r.light;
    return r.mid;
}

// Square floor tiles of 8 pixels, alternating in shade.
Rgba Lino(int x, int y, const Ramp& r) {
    if (x % 8 == 7 || y % 8 == 7) return r.dark;
    const bool alt = ((x / 8) + (y / 8)) % 2 == 1;
    return alt ? Shade(r.mid, 0.93) : r.mid;
}

Rgba Concrete(int x, int y, const Ramp& r) {
    const double h = Hash(x, y, 6);
    return h < 0.12 ? r.dark : h > 0.92 ? r.light : r.mid;
}

Rgba Grass(int x, int y, const Ramp& r) {
    // Sparkles of seed heads and pale blades, single pixels scattered over
    // the tile at no two rows, columns or spacings alike: however the tile
    // repeats across a room, they never line up into a grid.
    const struct { int x, y; Rgba colour; } sparkles[] = {
        {2, 6, Rgb(166, 160, 112)},  {6, 13, Rgb(146, 168, 102)}, {10, 2, Rgb(176, 164, 100)},
        {13, 11, Rgb(166, 160, 112)}, {8, 8, Rgb(176, 164, 100)},  {15, 4, Rgb(146, 168, 102)},
    };
    for (const auto& s : sparkles) {
        if (x == s.x && y == s.y) return s.colour;
    }
    const double h = Hash(x, y, 7);
    if (h < 0.14 && y < 15 && Hash(x, y + 1, 7) >= 0.14) return r.light;  // blades
    if (h > 0.9) return r.dark;
    return r.mid;
}

Rgba Dirt(int x, int y, const Ramp& r) {
    const double h = Hash(x, y, 8);
    if (h < 0.05) return Rgb(170, 160, 140);  // pebbles
    return h < 0.2 ? r.dark : h > 0.85 ? r.light : r.mid;
}

Rgba Moss(int x, int y, const Ramp& r) {
    const double h = Hash(x, y, 9);
    return h < 0.25 ? r.dark : h > 0.85 ? r.light : r.mid;
}

// Leaf litter: fallen leaves of three or four pixels, small blobs lying
// every which way rather than strokes (a row of strokes reads as the grain
// of planks), in browns a little warmer and darker than the dirt's own and
// as dense as the dirt's specks; each leaf throws a pixel of shade to its
// lower right and the dirt shows between. Positions wrap at the cell's
// edges so the tile repeats without a seam.
Rgba Leaves(int x, int y, const Ramp& r, const Ramp& soil) {
    // The pixels of a leaf in its 2 x 2 box: whole, or one corner missing.
    static constexpr bool kShape[5][2][2] = {{{true, true}, {true, true}},   {{false, true}, {true, true}},
                                             {{true, false}, {true, true}},  {{true, true}, {false, true}},
                                             {{true, true}, {true, false}}};
    auto leafAt = [&](int px, int py, int& which) {
        // Two layers of leaves on a grid of four pixels, the upper one
        // two pixels off the lower, so that no row or column lines up.
        for (int layer = 1; layer >= 0; --layer) {
            for (int gy = 0; gy < 4; ++gy) {
                for (int gx = 0; gx < 4; ++gx) {
                    const int salt = 30 + layer * 10;
                    if (Hash(gx, gy, salt) < 0.25) continue;  // a bare patch
                    const int cx = gx * 4 + layer * 2 + static_cast<int>(Hash(gx, gy, salt + 1) * 3);
                    const int cy = gy * 4 + layer * 2 + static_cast<int>(Hash(gx, gy, salt + 2) * 3);
                    const int dx = (px - cx + 32) % 16, dy = (py - cy + 32) % 16;
                    if (dx > 1 || dy > 1) continue;
                    if (!kShape[static_cast<int>(Hash(gx, gy, salt + 3) * 5)][dy][dx]) continue;
                    which = static_cast<int>(Hash(gx, gy, salt + 4) * 100);
                    return true;
                }
            }
        }
        return false;
    };
    int which = 0;
    if (leafAt(x, y, which)) {
        // Brown and ochre leaves, a darker and a rust one now and then, the
        // top-left pixel of each lit.
        const Rgba leaf = which < 45 ? r.mid : which < 70 ? Mix(r.mid, soil.mid, 0.5) : which < 88 ? Mix(r.dark, r.mid, 0.4) : Rgb(118, 84, 56);
        int up = 0;
        const bool lit = !leafAt((x + 15) % 16, y, up) && !leafAt(x, (y + 15) % 16, up);
        return lit ? Mix(leaf, r.light, 0.4) : leaf;
    }
    if (leafAt((x + 15) % 16, (y + 15) % 16, which)) return soil.dark;  // shade under a leaf
    return Dirt(x, y, soil);
}

Canvas FloorSheet(const FloorFn& a, const FloorFn& b, const FloorFn& c, const FloorFn& d) {
    return Sheet(2, 2, 16, 16, [&](int col, int row) { return FloorCell(row == 0 ? (col == 0 ? a : b) : (col == 0 ? c : d)); });
}

// A ventilation duct seen from above: slats over darkness.
Canvas CrawlFloor() {
    const Ramp metal = MakeRamp(Rgb(80, 86, 98));
    return FloorCell([metal](int x, int y) {
        if (x == 0 || x == 15) return metal.dark;
        if (y % 4 == 0) return metal.light;
        if (y % 4 == 1) return metal.mid;
        return Rgb(22, 24, 30);
    });
}

// A tunnel under undergrowth: dark earth under a fringe of leaves.
Canvas ForestCrawl() {
    return FloorCell([](int x, int y) {
        const double h = Hash(x, y, 11);
        if (h < 0.12) return Rgb(44, 90, 40);
        return h < 0.5 ? Rgb(50, 36, 26) : Rgb(62, 46, 32);
    });
}

// Older walls, kept in the set: caps above, faces below.
Canvas OldWall(const WallLook& w) {
    return Sheet(2, 2, 16, 16, [&](int col, int row) {
        if (row == 0) return col == 0 ? Cap(w) : Top(w, kLeft);
        return col == 0 ? FaceTile(w) : Top(w, kTop);
    });
}

WallLook BrickWall() {
    WallLook w = FacilityWall();
    w.top = MakeRamp(Rgb(70, 56, 50));
    w.rim = Rgb(190, 150, 120);
    w.topAt = [top = w.top](int, int) { return top.mid; };
    const Ramp brick = MakeRamp(Rgb(150, 70, 50));
    w.face = [brick](int fy, int x) {
        if (fy % 4 == 3) return Rgb(180, 170, 150);
        const int shift = (fy / 4) % 2 == 0 ? 0 : 4;
        if ((x + shift) % 8 == 0) return Rgb(180, 170, 150);
        return Hash(x / 8, fy / 4, 12) < 0.3 ? brick.dark : brick.mid;
    };
    return w;
}

WallLook ConcreteWall() {
    WallLook w = FacilityWall();
    w.top = MakeRamp(Rgb(90, 90, 86));
    w.rim = Rgb(200, 200, 190);
    w.topAt = [top = w.top](int x, int y) { return Concrete(x, y, top); };
    const Ramp face = MakeRamp(Rgb(150, 150, 142));
    w.face = [face](int fy, int x) { return fy % 13 == 12 ? face.dark : Concrete(x, fy, face); };
    return w;
}

WallLook WoodWall() {
    WallLook w = FacilityWall();
    w.top = MakeRamp(Rgb(80, 56, 36));
    w.rim = Rgb(200, 160, 100);
    w.topAt = [top = w.top](int, int y) { return y % 4 == 0 ? top.dark : top.mid; };
    const Ramp wood = MakeRamp(pal::kWood);
    w.face = [wood](int fy, int x) {
        if (x % 5 == 0) return wood.dark;
        return Hash(x, fy / 2, 13) < 0.2 ? wood.light : wood.mid;
    };
    return w;
}

}  // namespace

void AddTiles(std::vector<Painting>& out) {
    out.push_back({"tiles/newwall.png", [] { return WallSheet(FacilityWall()); }});
    out.push_back({"tiles/forestwall.png", [] { return WallSheet(ForestWall()); }});
    out.push_back({"tiles/crawl_wall_tiles.png", [] {
                       return CrawlWallSheet(FacilityWall(), Rgb(20, 22, 28), Rgb(80, 86, 98));
                   }});
    out.push_back({"tiles/crawl_forest_wall tiles.png", [] {
                       return CrawlWallSheet(ForestWall(), Rgb(30, 22, 16), Rgb(44, 90, 40));
                   }});
    out.push_back({"tiles/floor_tiles.png", [] {
                       // Steel and concrete only: plate, tread plate, steel
                       // tiles and a grey slab.
                       const Ramp plate = FloorRamp(Rgb(104, 109, 116)), tread = FloorRamp(Rgb(96, 106, 122));
                       const Ramp lino = FloorRamp(Rgb(114, 119, 126)), slab = FloorRamp(Rgb(104, 106, 107));
                       return FloorSheet([=](int x, int y) { return Plate(x, y, plate); },
                                         [=](int x, int y) { return Tread(x, y, tread); },
                                         [=](int x, int y) { return Lino(x, y, lino); },
                                         [=](int x, int y) { return Concrete(x, y, slab); });
                   }});
    out.push_back({"tiles/foresttiles.png", [] {
                       // Grass and moss lean yellow, dirt and litter olive,
                       // so the kinds differ in texture more than in hue.
                       const Ramp grass = FloorRamp(Rgb(96, 116, 60)), dirt = FloorRamp(Rgb(118, 106, 70));
                       const Ramp moss = FloorRamp(Rgb(90, 114, 62)), leaves = MakeRamp(Rgb(136, 102, 58));
                       return FloorSheet([=](int x, int y) { return Grass(x, y, grass); },
                                         [=](int x, int y) { return Dirt(x, y, dirt); },
                                         [=](int x, int y) { return Moss(x, y, moss); },
                                         [=](int x, int y) { return Leaves(x, y, leaves, dirt); });
                   }});
    out.push_back({"tiles/crawlfloor.png", CrawlFloor});
    out.push_back({"tiles/forestcrawl.png", ForestCrawl});
    out.push_back({"tiles/floor.png", [] {
                       const Ramp wood = MakeRamp(Rgb(160, 116, 72)), carpet = MakeRamp(Rgb(120, 40, 50));
                       const Ramp tile = MakeRamp(Rgb(200, 200, 196)), stone = MakeRamp(Rgb(120, 120, 116));
                       return FloorSheet([=](int x, int y) { return y % 4 == 3 ? wood.dark : Concrete(x, y, wood); },
                                         [=](int x, int y) { return (x + y) % 3 == 0 ? carpet.light : carpet.mid; },
                                         [=](int x, int y) { return Lino(x, y, tile); },
                                         [=](int x, int y) { return Concrete(x, y, stone); });
                   }});
    out.push_back({"tiles/tile1.png", [] {
                       const Ramp r = MakeRamp(Rgb(128, 128, 136));
                       return FloorCell([r](int x, int y) { return Plate(x, y, r); });
                   }});
    out.push_back({"tiles/tile2.png", [] {
                       const Ramp r = MakeRamp(Rgb(150, 106, 66));
                       return FloorCell([r](int x, int y) { return y % 4 == 3 ? r.dark : Concrete(x, y, r); });
                   }});
    out.push_back({"tiles/wall.png", [] { return OldWall(BrickWall()); }});
    out.push_back({"tiles/wall2.png", [] { return OldWall(ConcreteWall()); }});
    out.push_back({"tiles/wall3.png", [] { return OldWall(WoodWall()); }});
}

}  // namespace assetgen
