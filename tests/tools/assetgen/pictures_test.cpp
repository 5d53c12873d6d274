// The generated pictures where what matters can be measured: guards that
// stand out from every floor, grenades in their icons' colours, a spinner
// that turns smoothly, frames that move, icons that read on their screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "assetgen/manifest.h"
#include "assetgen/palette.h"
#include "assetgen/picture_measures.h"
#include "support/asset_files.h"

namespace {

using zarn::testsupport::DecodeAssetImage;
using zarn::testsupport::DecodedImage;

using Colour = std::tuple<int, int, int>;

Colour At(const DecodedImage& d, int x, int y) {
    const std::uint8_t* p = d.At(x, y);
    return {p[0], p[1], p[2]};
}
Colour Of(assetgen::Rgba c) { return {c.r, c.g, c.b}; }
constexpr Colour kInk{24, 20, 30};

// WCAG relative luminance and contrast ratio.
double Luminance(Colour c) {
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(std::get<0>(c)) + 0.7152 * lin(std::get<1>(c)) + 0.0722 * lin(std::get<2>(c));
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Opaque colours of a region, most frequent first, the outline left out.
std::vector<std::pair<Colour, int>> Colours(const DecodedImage& d, int x0, int y0, int w, int h) {
    std::map<Colour, int> count;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (d.Alpha(x, y) == 255 && At(d, x, y) != kInk) ++count[At(d, x, y)];
        }
    }
    std::vector<std::pair<Colour, int>> out(count.begin(), count.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return out;
}

// The guard's uniform reads at 2:1 or better against the mean of every
// floor tile of both climates.
TEST(GeneratedPictures, GuardsStandOutFromEveryFloor) {
    const DecodedImage goon = DecodeAssetImage("assets/images/16x32/goon_sheet.png");
    ASSERT_GT(goon.width, 0);
    // The uniform colours are what the standing guard wears most.
    const auto worn = Colours(goon, 16, 12, 16, 18);  // front view, shoulders to boots
    ASSERT_GE(worn.size(), 2u);
    std::vector<Colour> uniform = {Of(assetgen::pal::kGuardUniform), Of(assetgen::pal::kGuardTrousers)};
    for (const Colour& c : uniform) {
        EXPECT_TRUE(c == worn[0].first || c == worn[1].first || c == worn[2].first) << "the guard wears the uniform colours";
    }
    for (const char* floor : {"assets/images/tiles/floor_tiles.png", "assets/images/tiles/foresttiles.png"}) {
        const DecodedImage tiles = DecodeAssetImage(floor);
        ASSERT_EQ(tiles.width, 32);
        for (int cell = 0; cell < 4; ++cell) {
            double lum = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) lum += Luminance(At(tiles, cell % 2 * 16 + x, cell / 2 * 16 + y));
            }
            lum /= 256;
            for (const Colour& c : uniform) {
                EXPECT_GE(Contrast(Luminance(c), lum), 2.0) << floor << " cell " << cell;
            }
        }
    }
}

// Facility floors are steel and concrete: greys, no beige or green.
TEST(GeneratedPictures, FacilityFloorsAreSteelAndConcrete) {
    const DecodedImage tiles = DecodeAssetImage("assets/images/tiles/floor_tiles.png");
    ASSERT_EQ(tiles.width, 32);
    for (int cell = 0; cell < 4; ++cell) {
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const auto [cr, cg, cb] = At(tiles, cell % 2 * 16 + x, cell / 2 * 16 + y);
                r += cr, g += cg, b += cb;
            }
        }
        EXPECT_LE(r, b) << "cell " << cell << " leans warm";
        EXPECT_LE(g, b + 256 * 4) << "cell " << cell << " leans green";
    }
}

// Each grenade's flight image wears its inventory icon's body colour.
TEST(GeneratedPictures, GrenadesFlyInTheirIconsColours) {
    const std::pair<const char*, const char*> pairs[] = {
        {"8x8/empparticle.png", "32x32/empui.png"},
        {"8x8/flashparticle.png", "32x32/flashui.png"},
        {"8x8/incendiaryparticle.png", "32x32/incendiaryui.png"},
        {"8x8/smokeparticle.png", "32x32/smokebombui.png"},
    };
    for (const auto& [flight, icon] : pairs) {
        const DecodedImage small = DecodeAssetImage(std::string("assets/images/") + flight);
        const DecodedImage big = DecodeAssetImage(std::string("assets/images/") + icon);
        const auto a = Colours(small, 0, 0, 8, 8), b = Colours(big, 0, 0, 32, 32);
        ASSERT_FALSE(a.empty());
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(a[0].first, b[0].first) << flight;
        int opaque = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) opaque += small.Alpha(x, y) == 255;
        }
        EXPECT_GT(opaque, 20) << flight << ": a solid grenade, not a glow";
    }
}

// The spinner's dots are whole pixels that never move (the same opaque
// mask in every frame, so the ring cannot jitter); only the light moves:
// the brightest dot steps on by exactly one dot (45 degrees) a frame, in
// one direction, and the dots just behind it are dimmer one by one.
TEST(GeneratedPictures, SpinnerDotsStayPutWhileTheLightTurns) {
    const DecodedImage sheet = DecodeAssetImage("assets/images/32x32/loading.png");
    ASSERT_EQ(sheet.width, 256);
    constexpr double kPi = 3.14159265358979;
    auto luminance = [&](int frame, int x, int y) { return Luminance(At(sheet, frame * 32 + x, y)); };
    // Mean luminance of the dot around each of the eight ring angles.
    auto dots = [&](int frame) {
        std::array<double, 8> sum{}, n{};
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (sheet.Alpha(frame * 32 + x, y) == 0) continue;
                const double angle = std::atan2(y + 0.5 - 16, x + 0.5 - 16);
                const int slot = static_cast<int>(std::lround(angle / (kPi / 4)) + 8) % 8;
                sum[slot] += luminance(frame, x, y), n[slot] += 1;
            }
        }
        for (int i = 0; i < 8; ++i) sum[i] = n[i] > 0 ? sum[i] / n[i] : -1;
        return sum;
    };
    int previousHead = -1;
    for (int frame = 0; frame < 8; ++frame) {
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const int a = sheet.Alpha(frame * 32 + x, y);
                EXPECT_TRUE(a == 0 || a == 255) << "frame " << frame << " (" << x << ", " << y << ")";
                EXPECT_EQ(a, sheet.Alpha(x, y)) << "frame " << frame << " (" << x << ", " << y << ") moved";
            }
        }
        const auto lum = dots(frame);
        const int head = static_cast<int>(std::max_element(lum.begin(), lum.end()) - lum.begin());
        for (int i = 0; i < 8; ++i) ASSERT_GE(lum[i], 0) << "frame " << frame << ": no dot at slot " << i;
        if (previousHead >= 0) {
            EXPECT_EQ(head, (previousHead + 1) % 8) << "frame " << frame;
        }
        previousHead = head;
        for (int k = 1; k < 4; ++k) {
            EXPECT_LT(lum[(head - k + 8) % 8], lum[(head - k + 9) % 8]) << "frame " << frame << ": tail dot " << k;
        }
    }
}

int Differing(const DecodedImage& d, int ax, int ay, int bx, int by, int w, int h) {
    int n = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) n += std::memcmp(d.At(ax + x, ay + y), d.At(bx + x, by + y), 4) != 0;
    }
    return n;
}

// Frames the game cycles actually move: the floor robot's slide and the
// helicopter's rotor.
TEST(GeneratedPictures, AnimationFramesMove) {
    const DecodedImage robot = DecodeAssetImage("assets/images/16x32/droid_2_sheet.png");
    EXPECT_GT(Differing(robot, 0, 0, 16, 0, 16, 32), 10);
    EXPECT_GT(Differing(robot, 16, 0, 32, 0, 16, 32), 10);
    EXPECT_GT(Differing(robot, 0, 0, 32, 0, 16, 32), 10);
    const DecodedImage wind = DecodeAssetImage("assets/images/128x64/hellecopter_wind.png");
    EXPECT_GT(Differing(wind, 0, 0, 0, 64, 128, 64), 200);
    EXPECT_GT(Differing(wind, 0, 64, 0, 128, 128, 64), 200);
}

// The enemy figures of the level icons read on the terminal's dark red
// screen and on its dark blue one.
TEST(GeneratedPictures, LevelIconEnemiesReadOnBothScreens) {
    const DecodedImage icons = DecodeAssetImage("assets/images/16x16/levelicon.png");
    ASSERT_EQ(icons.width, 64);
    const auto figure = Colours(icons, 32, 0, 16, 48);  // the enemy-count column
    ASSERT_FALSE(figure.empty());
    for (const Colour& screen : {Colour{136, 20, 0}, Colour{20, 0, 136}}) {
        EXPECT_GE(Contrast(Luminance(figure[0].first), Luminance(screen)), 3.0);
    }
}

// The player's walk: the stride cells lift one foot 2-3 px, front and back
// cells are lit the same on both sides, the gun shows in the pistol-down
// cell and the rifle is longer than the pistol.
TEST(GeneratedPictures, PlayerStridesAndWeapons) {
    const DecodedImage sheet = DecodeAssetImage("assets/images/16x32/player_sheet.png");
    ASSERT_EQ(sheet.width, 64);
    auto lowest = [&](int cx, int cy, int x0, int x1) {
        int bottom = -1;
        for (int y = 0; y < 30; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (sheet.Alpha(cx * 16 + x, cy * 32 + y) == 255) bottom = y;
            }
        }
        return bottom;
    };
    for (const int col : {2, 3}) {  // front and back strides
        const int lift = std::abs(lowest(col, 1, 0, 8) - lowest(col, 1, 8, 16));
        EXPECT_GE(lift, 2) << "cell (" << col << ", 1)";
        EXPECT_LE(lift, 3) << "cell (" << col << ", 1)";
    }
    // Front and back poses shaded alike on both sides: colour counts per half match.
    for (const auto& [col, row] : {std::pair{1, 0}, std::pair{2, 0}, std::pair{2, 1}, std::pair{3, 1}}) {
        std::map<Colour, int> balance;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 16; ++x) {
                if (sheet.Alpha(col * 16 + x, row * 32 + y) == 255) balance[At(sheet, col * 16 + x, row * 32 + y)] += x < 8 ? 1 : -1;
            }
        }
        int off = 0;
        for (const auto& [colour, n] : balance) off += std::abs(n);
        EXPECT_LE(off, 24) << "cell (" << col << ", " << row << ") lit unevenly";
    }
    auto count = [&](int cx, int cy, Colour c) {
        int n = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 16; ++x) n += At(sheet, cx * 16 + x, cy * 32 + y) == c && sheet.Alpha(cx * 16 + x, cy * 32 + y) == 255;
        }
        return n;
    };
    EXPECT_GE(count(1, 7, Of(assetgen::pal::kGunmetal)), 4) << "the gun in the pistol-down cell";
    auto span = [&](int cx, int cy) {
        int lo = 16, hi = -1;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 16; ++x) {
                const Colour c = At(sheet, cx * 16 + x, cy * 32 + y);
                if (sheet.Alpha(cx * 16 + x, cy * 32 + y) == 255 && (c == Of(assetgen::pal::kGunmetal) || c == Of(assetgen::pal::kWood))) {
                    lo = std::min(lo, x), hi = std::max(hi, x);
                }
            }
        }
        return hi - lo + 1;
    };
    EXPECT_GE(span(0, 8), span(0, 7) + 4) << "rifle against pistol, side view";
}

}  // namespace

namespace {

// CIE L* of a colour: perceived lightness, 0 black to 100 white.
double Lightness(Colour c) {
    const double y = Luminance(c);
    return y > 0.008856 ? 116 * std::cbrt(y) - 16 : 903.3 * y;
}

// Weapons read inside the outline at 1x: the pistol's lit top edge runs
// five pixels, a knife shows three or four pixels of bright blade, and an
// arm wound up to throw passes behind the head (the face stays whole).
TEST(GeneratedPictures, WeaponsInHandShowInsideTheOutline) {
    const DecodedImage player = DecodeAssetImage("assets/images/16x32/player_sheet.png");
    const DecodedImage goon = DecodeAssetImage("assets/images/16x32/goon_sheet.png");
    ASSERT_EQ(player.width, 64);
    ASSERT_EQ(goon.width, 96);
    const Colour lit = Of(assetgen::pal::kGunmetalLit), blade = Of(assetgen::pal::kBlade);
    auto longestRun = [](const DecodedImage& d, int cx, int cy, Colour c) {
        int best = 0;
        for (int y = 0; y < 32; ++y) {
            int run = 0;
            for (int x = 0; x < 16; ++x) {
                run = At(d, cx * 16 + x, cy * 32 + y) == c ? run + 1 : 0;
                best = std::max(best, run);
            }
        }
        return best;
    };
    EXPECT_EQ(longestRun(player, 0, 7, lit), 5) << "the player's pistol, side view";
    EXPECT_EQ(longestRun(goon, 0, 2, lit), 5) << "the guard's pistol, side view";
    for (int col = 0; col < 4; ++col) {
        int n = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 16; ++x) n += At(player, col * 16 + x, 64 + y) == blade;
        }
        EXPECT_GE(n, 3) << "stab " << col;
        EXPECT_LE(n, 4) << "stab " << col;
    }
    for (const int col : {0, 1}) {  // throw: wound back, and over the head
        EXPECT_EQ(Differing(player, col * 16 + 5, 4 * 32 + 5, 5, 5, 6, 7), 0) << "throw " << col << " covers the face";
    }
}

// Floors sit below the actors: every floor kind of both climates keeps to
// mean L* 40-48 with a spread of at most 6.5 L*, and the floor robot's
// edge is darker than any floor. The forest's kinds keep within 50 degrees
// of hue of each other (grass and moss lean yellow, dirt and litter olive).
TEST(GeneratedPictures, FloorsSitBelowTheActors) {
    double darkestFloor = 100;
    for (const char* floor : {"assets/images/tiles/floor_tiles.png", "assets/images/tiles/foresttiles.png"}) {
        const DecodedImage tiles = DecodeAssetImage(floor);
        ASSERT_EQ(tiles.width, 32);
        for (int cell = 0; cell < 4; ++cell) {
            double sum = 0, sum2 = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    const double l = Lightness(At(tiles, cell % 2 * 16 + x, cell / 2 * 16 + y));
                    sum += l, sum2 += l * l;
                }
            }
            const double mean = sum / 256, spread = std::sqrt(sum2 / 256 - mean * mean);
            EXPECT_GE(mean, 40) << floor << " cell " << cell;
            EXPECT_LE(mean, 48) << floor << " cell " << cell;
            EXPECT_LE(spread, 6.5) << floor << " cell " << cell;
            darkestFloor = std::min(darkestFloor, mean);
        }
    }
    const DecodedImage forest = DecodeAssetImage("assets/images/tiles/foresttiles.png");
    double lowest = 360, highest = 0;
    for (int cell = 0; cell < 4; ++cell) {
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const auto [cr, cg, cb] = At(forest, cell % 2 * 16 + x, cell / 2 * 16 + y);
                r += cr, g += cg, b += cb;
            }
        }
        // Hue of the mean colour, in degrees (these are all between red and green).
        const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
        ASSERT_GT(hi, lo);
        const double hue = hi == r ? 60 * (g - b) / (hi - lo) : 60 * (2 + (b - r) / (hi - lo));
        lowest = std::min(lowest, hue), highest = std::max(highest, hue);
    }
    EXPECT_LE(highest - lowest, 50) << "forest floors from hue " << lowest << " to " << highest;
    // The robot's edge: opaque pixels inside the outline that touch it.
    const DecodedImage robot = DecodeAssetImage("assets/images/16x32/droid_2_sheet.png");
    for (int frame = 0; frame < 3; ++frame) {
        double sum = 0;
        int n = 0;
        for (int y = 1; y < 31; ++y) {
            for (int x = 1; x < 15; ++x) {
                const int px = frame * 16 + x;
                if (robot.Alpha(px, y) != 255 || At(robot, px, y) == kInk) continue;
                const bool edge = At(robot, px - 1, y) == kInk || At(robot, px + 1, y) == kInk ||
                                  At(robot, px, y - 1) == kInk || At(robot, px, y + 1) == kInk;
                if (edge) sum += Lightness(At(robot, px, y)), ++n;
            }
        }
        ASSERT_GT(n, 0);
        EXPECT_LE(sum / n, darkestFloor - 4) << "floor robot frame " << frame;
    }
}

// Things lying on the floor cast a one-pixel shadow: under the lowest
// opaque pixel of every column there is a dark, half-clear one.
TEST(GeneratedPictures, PickupsAndCratesCastADropShadow) {
    for (const char* name : {"normal", "pierce", "sleep", "laser", "bind", "smoke", "extinguish", "oil", "fire", "sorvik",
                             "electric", "health", "barrel", "scope", "silencer", "stock"}) {
        SCOPED_TRACE(name);
        const DecodedImage d = DecodeAssetImage(std::string("assets/images/16x16/") + name + "_pickup.png");
        ASSERT_EQ(d.width, 16);
        int shadowed = 0;
        for (int x = 0; x < 16; ++x) {
            int lowest = -1;
            for (int y = 0; y < 16; ++y) {
                if (d.Alpha(x, y) == 255) lowest = y;
            }
            if (lowest < 0) continue;
            ASSERT_LT(lowest, 15) << "column " << x << " leaves no room for the shadow";
            const int a = d.Alpha(x, lowest + 1);
            EXPECT_TRUE(a > 0 && a < 255) << "column " << x;
            EXPECT_LE(Lightness(At(d, x, lowest + 1)), 5) << "column " << x;
            ++shadowed;
        }
        EXPECT_GT(shadowed, 6);
    }
    for (const char* crate : {"assets/images/16x16/crate.png", "assets/images/16x16/crate2.png"}) {
        const DecodedImage d = DecodeAssetImage(crate);
        for (int x = 1; x < 15; ++x) {
            EXPECT_EQ(d.Alpha(x, 14), 255) << crate << " column " << x;
            EXPECT_GT(d.Alpha(x, 15), 0) << crate << " column " << x;
            EXPECT_LT(d.Alpha(x, 15), 255) << crate << " column " << x;
        }
    }
}

// The level icons keep to rows 2-13, outlines included: the terminal's
// ticker runs over the rows above and below.
TEST(GeneratedPictures, LevelIconsKeepClearOfTheTicker) {
    const DecodedImage icons = DecodeAssetImage("assets/images/16x16/levelicon.png");
    ASSERT_EQ(icons.width, 64);
    ASSERT_EQ(icons.height, 48);
    for (int y = 0; y < 48; ++y) {
        if (y % 16 >= 2 && y % 16 <= 13) continue;
        for (int x = 0; x < 64; ++x) EXPECT_EQ(icons.Alpha(x, y), 0) << "cell (" << x / 16 << ", " << y / 16 << ") row " << y % 16;
    }
}

// Props wear the ink outline like everything else: nothing touches the
// image's edge, and every opaque pixel next to a clear one is ink (the
// screen hole of the boss terminal excepted: the game draws into it).
TEST(GeneratedPictures, PropsWearTheOutline) {
    struct Case {
        const char* path;
        int holeX, holeY, holeW, holeH;
    };
    for (const Case& c : {Case{"assets/images/8x8/door_lock.png", 0, 0, 0, 0},
                          Case{"assets/images/32x32/boss_terminal.png", 6, 4, 16, 8}}) {
        const DecodedImage d = DecodeAssetImage(c.path);
        ASSERT_GT(d.width, 0);
        auto inHole = [&](int x, int y) { return x >= c.holeX && x < c.holeX + c.holeW && y >= c.holeY && y < c.holeY + c.holeH; };
        auto clear = [&](int x, int y) { return x < 0 || y < 0 || x >= d.width || y >= d.height || d.Alpha(x, y) == 0; };
        for (int y = 0; y < d.height; ++y) {
            for (int x = 0; x < d.width; ++x) {
                if (inHole(x, y)) {
                    EXPECT_EQ(d.Alpha(x, y), 0) << c.path << " hole (" << x << ", " << y << ")";
                    continue;
                }
                if (clear(x, y)) continue;
                bool nextToClear = false;
                for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
                    nextToClear |= clear(x + dx, y + dy) && !inHole(x + dx, y + dy);
                }
                if (nextToClear) {
                    EXPECT_EQ(At(d, x, y), kInk) << c.path << " (" << x << ", " << y << ")";
                }
            }
        }
    }
}

// The ammunition panels are drawn inside the HUD's 64 x 64 frame, whose
// edge covers their outermost pixels: every panel keeps its outermost rows
// and columns clear, so nothing of it (the extinguisher's valve lever on
// its top row, say) is cut off by the frame.
TEST(GeneratedPictures, PanelsSitInsideTheFrame) {
    int panels = 0;
    for (const assetgen::ImageEntry& entry : assetgen::Images()) {
        const std::string path(entry.path);
        if (!path.starts_with("64x64/") || !path.ends_with("_ui.png")) continue;
        ++panels;
        const DecodedImage d = DecodeAssetImage("assets/images/" + path);
        ASSERT_EQ(d.width, 64) << path;
        int top = d.height, onEdge = 0;
        for (int y = 0; y < d.height; ++y) {
            for (int x = 0; x < d.width; ++x) {
                if (d.Alpha(x, y) == 0) continue;
                top = std::min(top, y);
                onEdge += x == 0 || y == 0 || x == d.width - 1 || y == d.height - 1;
            }
        }
        EXPECT_GE(top, 1) << path << ": the first row drawn on";
        EXPECT_EQ(onEdge, 0) << path << ": pixels drawn on the outermost rows and columns";
    }
    EXPECT_EQ(panels, 11);
}

// The extinguisher's pictures carry their own mark, not the oil's drop in
// another colour: a player who cannot tell the colours apart still tells
// the shapes apart.
TEST(GeneratedPictures, ExtinguisherAndOilDifferInShape) {
    for (const auto& [water, oil] : {std::pair{"64x64/extinguish_ui.png", "64x64/oil_ui.png"},
                                     std::pair{"16x16/extinguish_pickup.png", "16x16/oil_pickup.png"}}) {
        const DecodedImage a = DecodeAssetImage(std::string("assets/images/") + water);
        const DecodedImage b = DecodeAssetImage(std::string("assets/images/") + oil);
        ASSERT_EQ(a.rgba.size(), b.rgba.size()) << water;
        EXPECT_GE(assetgen::measure::ShapeDifference(a.rgba, b.rgba, a.width), 0.1) << water << " beside " << oil;
    }
}

// The forest floor repeats its grass cell across every room: its sparkles
// lie at no spacing that another pair repeats and share no row or column,
// so the repeat shows no grid of them.
TEST(GeneratedPictures, ForestGrassSparklesDoNotLineUp) {
    const DecodedImage sheet = DecodeAssetImage("assets/images/tiles/foresttiles.png");
    ASSERT_EQ(sheet.width, 32);
    const assetgen::measure::Sparkles s =
        assetgen::measure::FindSparkles(sheet.rgba, sheet.width, 0, 0, 16, assetgen::measure::kSparkleLift);
    EXPECT_GE(s.count, 4);
    EXPECT_EQ(s.repeatedSpacings, 0);
    EXPECT_EQ(s.aligned, 0);
}

}  // namespace
