/*
 * Checks RGBA, an image of premultiplied colours. Copies share pixels, while Clone makes its own.
 * Reads outside the bounds give transparent and writes there are dropped. Negative sizes set the
 * lower corner, and zero sizes are empty. NewRGBA reports oversized bounds as an error where the
 * constructor throws length_error, and NRGBA premultiplies straight colours.
 */
#include "zarn/render/rgba.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace zarn::render {
namespace {

TEST(RenderRGBA, CopySharesPixelsCloneDoesNot) {
    RGBA src(4, 3);
    RGBA view = src;
    RGBA own = src.Clone();
    view.Set(1, 2, Color{9, 8, 7, 200});
    EXPECT_EQ(src.At(1, 2), (Color{9, 8, 7, 200}));
    EXPECT_EQ(own.At(1, 2), Color{});
    EXPECT_TRUE(view.SharesPixels(src));
    EXPECT_FALSE(own.SharesPixels(src));
    EXPECT_EQ(own.Bounds(), src.Bounds());
    // Four bytes a pixel times a width of 4 gives a stride of 16.
    EXPECT_EQ(src.Stride(), 16);
}

TEST(RenderRGBA, OutsideTheBoundsReadsTransparentAndIgnoresWrites) {
    RGBA img(2, 2);
    img.Fill(Color{1, 2, 3, 255});
    img.Set(2, 0, Color{255, 255, 255, 255});
    img.Set(-1, 1, Color{255, 255, 255, 255});
    EXPECT_EQ(img.At(2, 0), Color{});
    EXPECT_EQ(img.At(0, -1), Color{});
    EXPECT_EQ(img.At(1, 1), (Color{1, 2, 3, 255}));
}

TEST(RenderRGBA, SignedSizesOrderTheirCorners) {
    struct Case {
        int w, h;
        Rect bounds;
    };
    // A width of -5 puts the bounds from -5 to 0, and the pixel set below sits at that lower
    // corner.
    for (const Case& c : {Case{5, 3, {{0, 0}, {5, 3}}}, Case{-5, 3, {{-5, 0}, {0, 3}}},
                          Case{4, -2, {{0, -2}, {4, 0}}}}) {
        RGBA img(c.w, c.h);
        EXPECT_EQ(img.Bounds(), c.bounds) << c.w << "x" << c.h;
        img.Set(c.bounds.min.x, c.bounds.min.y, Color{0, 0, 0, 255});
        EXPECT_EQ(img.At(c.bounds.min.x, c.bounds.min.y).a, 255);
    }
    for (auto [w, h] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{0, 0}}) {
        RGBA img(w, h);
        EXPECT_TRUE(img.Empty());
        EXPECT_EQ(img.At(0, 0), Color{});
        img.Fill(Color{1, 1, 1, 1});  // nothing to fill, nothing to crash
    }
}

// Sizes from outside (a configured screen) may be anything: beyond the
// limits an image is an error, never an overflowing stride or a throw.
TEST(RenderRGBA, NewRGBABeyondTheLimitsIsAnError) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        Rect bounds;
        const char* why;
    };
    // 1 << 29 is one past the width limit of 536870911. kMin to kMax spans 4294967295 columns and
    // is reported without overflowing. 100000 * 100000 = 10000000000 passes the pixel limit of
    // 1073741824.
    const Case cases[] = {
        {{{0, 0}, {1 << 29, 1}}, "an image 536870912x1 is wider than 536870911 pixels"},
        {{{kMin, 0}, {kMax, 1}}, "an image 4294967295x1 is wider than 536870911 pixels"},
        {{{0, 0}, {100000, 100000}}, "an image 100000x100000 has more than 1073741824 pixels"},
        {{{0, kMin}, {2, kMax}}, "an image 2x4294967295 has more than 1073741824 pixels"},
    };
    for (const Case& c : cases) {
        auto img = NewRGBA(c.bounds);
        ASSERT_FALSE(img.has_value()) << c.why;
        EXPECT_EQ(img.error().Message(), c.why);
        EXPECT_THROW(RGBA{c.bounds}, std::length_error) << c.why;
    }
    auto small = NewRGBA(Rect{{-2, 1}, {2, 4}});
    ASSERT_TRUE(small.has_value());
    // Bounds from -2 to 2 in x are 4 wide, so each row takes 16 bytes, and pixels are read by
    // their own coordinates.
    EXPECT_EQ(small->Stride(), 16);
    EXPECT_EQ(small->At(-2, 1), Color{});
    EXPECT_TRUE(NewRGBA(Rect{})->Empty());
}

TEST(RenderRGBA, StraightColoursArePremultiplied) {
    EXPECT_EQ(NRGBA(255, 0, 0, 255), (Color{255, 0, 0, 255}));
    EXPECT_EQ(NRGBA(255, 200, 10, 0), (Color{0, 0, 0, 0}));
    // 255 * 128 / 255 = 128; 200 -> 100; 10 -> 5.
    EXPECT_EQ(NRGBA(255, 200, 10, 128), (Color{128, 100, 5, 128}));
    EXPECT_EQ((Color{255, 128, 1, 255}).Wide(), (Color16{65535, 32896, 257, 65535}));
    // Wide multiplies each channel by 257, so 128 gives 32896 and 1 gives 257. Narrow keeps the
    // high byte, so a 16-bit alpha of 255 becomes 0.
    EXPECT_EQ((Color16{65535, 32896, 257, 255}).Narrow(), (Color{255, 128, 1, 0}));
}

}  // namespace
}  // namespace zarn::render
