/*
 * Checks the Rotate and Scale modifications on pictures built from text masks, where each '#' is
 * red. Quarter turns must move pixels without blending. Other angles widen the result to hold the
 * turned picture. Scale floors the products of size and factor, and gives an empty picture when a
 * side would be zero, negative or too large.
 */
#include "zarn/render/resample_mods.h"

#include <gtest/gtest.h>

#include "zarn/render/mask_text.h"

namespace zarn::render {
namespace {

using testing::Filled;
using testing::FromText;
using testing::MaskText;

constexpr Color kRed{255, 0, 0, 255};

TEST(RenderRotate, QuarterTurnsMovePixelsExactly) {
    // The top-right pixel of an upright picture goes to the top left when it
    // turns counter-clockwise.
    const RGBA in = FromText({"..#", "###"});
    struct Case {
        int degrees;
        const char* want;
    };
    // The angle is taken modulo a full turn, so -90 draws like 270 and 450 draws like 90.
    const Case cases[] = {
        {0, "..#\n###\n"},
        {90, "##\n.#\n.#\n"},
        {180, "###\n#..\n"},
        {270, "#.\n#.\n##\n"},
        {-90, "#.\n#.\n##\n"},
        {450, "##\n.#\n.#\n"},
    };
    for (const Case& c : cases) {
        const RGBA out = Rotate(c.degrees)(in);
        EXPECT_EQ(MaskText(out), c.want) << c.degrees;
        for (int y = 0; y < out.Height(); ++y) {
            for (int x = 0; x < out.Width(); ++x) {
                const Color px = out.At(x, y);
                EXPECT_TRUE(px == kRed || px == Color{}) << c.degrees << " blends at " << x << "," << y;
            }
        }
    }
    // Rotate returns a new picture and leaves its input as it was.
    EXPECT_EQ(MaskText(in), "..#\n###\n");
}

TEST(RenderRotate, OtherAnglesGrowToHoldThePicture) {
    const RGBA out = Rotate(45)(Filled(64, 64, kRed));
    // 64 * (cos 45 + sin 45) = 90.5.
    EXPECT_EQ(out.Bounds(), (Rect{{0, 0}, {91, 91}}));
    EXPECT_EQ(out.At(45, 45), kRed);
    EXPECT_EQ(out.At(45, 1).a, 255);  // the top corner of the diamond
    // The four corners and (10, 10) all fall outside the turned square.
    for (Point corner : {Point{0, 0}, Point{90, 0}, Point{0, 90}, Point{90, 90}, Point{10, 10}}) {
        EXPECT_EQ(out.At(corner.x, corner.y), Color{}) << corner.x << "," << corner.y;
    }
    const RGBA wide = Rotate(30)(Filled(20, 10, kRed));
    // 20 cos 30 + 10 sin 30 = 22.3; 20 sin 30 + 10 cos 30 = 18.7.
    EXPECT_EQ(wide.Bounds(), (Rect{{0, 0}, {23, 19}}));
    EXPECT_TRUE(Rotate(30)(RGBA()).Empty());
}

TEST(RenderScale, SizesAreFlooredProducts) {
    struct Case {
        int w, h;
        double xr, yr;
        Rect want;
    };
    // 33 * 0.5 = 16.5 floors to 16. 10 * 0.35 = 3.5 and 10 * 1.25 = 12.5 give 3 by 12. 10 * 0.05 =
    // 0.5 floors to 0, and 10 * 1e9 is past the width limit, so both of those are empty.
    const Case cases[] = {
        {33, 33, 0.5, 0.5, {{0, 0}, {16, 16}}},
        {3, 1, 2, 1, {{0, 0}, {6, 1}}},
        {10, 10, 0.35, 1.25, {{0, 0}, {3, 12}}},
        {10, 10, 0, 1, {}},
        {10, 10, -1, 1, {}},
        {10, 10, 0.05, 1, {}},
        {10, 10, 1e9, 1, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Scale(c.xr, c.yr)(Filled(c.w, c.h, kRed)).Bounds(), c.want) << c.xr << "," << c.yr;
    }
}

TEST(RenderScale, KeepsFlatColourAndEdges) {
    const RGBA up = Scale(2, 3)(Filled(4, 4, Color{10, 20, 30, 255}));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 8; ++x) ASSERT_EQ(up.At(x, y), (Color{10, 20, 30, 255})) << x << "," << y;
    }
    const RGBA in = FromText({"#..#", "....", "....", "#..#"});
    EXPECT_EQ(MaskText(Scale(1, 1)(in)), MaskText(in));
    // Halving a half-opaque checkerboard averages it.
    const RGBA down = Scale(0.5, 0.5)(FromText({"#.#.", ".#.#", "#.#.", ".#.#"}));
    EXPECT_EQ(MaskText(down), "++\n++\n");
    EXPECT_NEAR(down.At(0, 0).a, 128, 20);
    // The colour is premultiplied, so the red channel never exceeds alpha.
    EXPECT_LE(down.At(0, 0).r, down.At(0, 0).a);
}

}  // namespace
}  // namespace zarn::render
