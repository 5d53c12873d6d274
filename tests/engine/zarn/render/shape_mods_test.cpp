/*
 * Checks the shape modifications on text masks. FlipX mirrors each row, and CutRel keeps a
 * fraction of the width and height from the top left. CutRound clears the corners along a curve,
 * and FillMask paints a mask's colours into the transparent pixels of the input. Inputs checked
 * after a call are unchanged.
 */
#include "zarn/render/shape_mods.h"

#include <gtest/gtest.h>

#include "zarn/render/mask_text.h"

namespace zarn::render {
namespace {

using testing::Filled;
using testing::FromText;
using testing::MaskText;

constexpr Color kRed{255, 0, 0, 255};

TEST(RenderShapeMods, FlipXMirrors) {
    const RGBA in = FromText({"##..", "#...", "...#"});
    EXPECT_EQ(MaskText(FlipX(in)), "..##\n...#\n#...\n");
    EXPECT_EQ(MaskText(in), "##..\n#...\n...#\n");
}

TEST(RenderShapeMods, CutRel) {
    const RGBA in = FromText({"#..#", "....", "#..#", "...."});
    struct Case {
        double w, h;
        const char* want;
        Rect bounds;
    };
    // Sizes are truncated products: 0.5 * 4 = 2 columns, 0.25 * 4 = 1 row, and 0.6 * 4 = 2.4 gives
    // 2. Zero or negative widths keep the four rows with no columns, and 1.5 * 4 = 6 pads two
    // transparent columns.
    const Case cases[] = {
        {0.5, 1, "#.\n..\n#.\n..\n", {{0, 0}, {2, 4}}},
        {1, 0.25, "#..#\n", {{0, 0}, {4, 1}}},
        {0.6, 0.6, "#.\n..\n", {{0, 0}, {2, 2}}},  // int(2.4) = 2
        {0, 1, "\n\n\n\n", {{0, 0}, {0, 4}}},
        {-1, 1, "\n\n\n\n", {{0, 0}, {0, 4}}},
        {1.5, 0.25, "#..#..\n", {{0, 0}, {6, 1}}},  // beyond the input: transparent
    };
    for (const Case& c : cases) {
        RGBA out = CutRel(c.w, c.h)(in);
        EXPECT_EQ(out.Bounds(), c.bounds) << c.w << "," << c.h;
        EXPECT_EQ(MaskText(out), c.want) << c.w << "," << c.h;
    }
    EXPECT_EQ(CutRel(0.5, 1)(RGBA(32, 32)).Bounds(), (Rect{{0, 0}, {16, 32}}));
}

TEST(RenderShapeMods, CutRoundZeroClearsOnlyTheTopLeftPixel) {
    // With no curve at all, the top-left pixel is still cleared and the other three corners stay.
    RGBA out = CutRound(0, 0)(Filled(4, 3, kRed));
    EXPECT_EQ(MaskText(out), ".###\n####\n####\n");
}

TEST(RenderShapeMods, CutRoundQuarterRoundsEveryCorner) {
    const RGBA panel = Filled(64, 64, kRed);
    const RGBA out = CutRound(0.25, 0.25)(panel);
    EXPECT_EQ(out.Bounds(), panel.Bounds());
    struct Px {
        int x, y;
        bool cleared;
    };
    // A quarter of 64 is 16, which is where the top-left curve meets each edge: (16, 0) is cleared
    // and (17, 0) is kept.
    const Px pixels[] = {
        // Top left: the curve runs from (16, 0) to (0, 16).
        {0, 0, true}, {16, 0, true}, {17, 0, false}, {0, 16, true}, {0, 17, false},
        {4, 4, true}, {8, 1, true}, {8, 3, false}, {5, 5, false},
        // The other corners, whose curves start on the excluded last row or column.
        {63, 0, true}, {48, 0, true}, {47, 0, false},
        {0, 63, true}, {63, 63, true}, {63, 52, false},
        // Mid-edges and centre stay.
        {32, 0, false}, {0, 32, false}, {63, 32, false}, {32, 63, false}, {32, 32, false},
    };
    for (const Px& p : pixels) {
        EXPECT_EQ(out.At(p.x, p.y).a == 0, p.cleared) << p.x << "," << p.y;
    }
    EXPECT_EQ(MaskText(panel).find('.'), std::string::npos);  // input untouched
}

TEST(RenderShapeMods, FillMaskFillsOnlyTransparentPixelsInsideTheInput) {
    const RGBA in = FromText({"#.", ".#"});
    RGBA mask = Filled(4, 4, Color{0, 0, 255, 255});
    // The output keeps the input's 2 x 2 bounds even though the mask is 4 x 4. Red pixels stay,
    // and transparent ones take the mask's blue.
    const RGBA out = FillMask(mask)(in);
    EXPECT_EQ(out.Bounds(), (Rect{{0, 0}, {2, 2}}));
    EXPECT_EQ(out.At(0, 0), kRed);
    EXPECT_EQ(out.At(1, 0), (Color{0, 0, 255, 255}));
    EXPECT_EQ(out.At(0, 1), (Color{0, 0, 255, 255}));
    EXPECT_EQ(out.At(1, 1), kRed);
    // A smaller mask leaves the rest of the input as it was.
    const RGBA partial = FillMask(Filled(1, 1, Color{0, 0, 255, 255}))(FromText({"..", ".."}));
    EXPECT_EQ(MaskText(partial), "#.\n..\n");
}

}  // namespace
}  // namespace zarn::render
