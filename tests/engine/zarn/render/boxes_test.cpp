/*
 * Checks solid colour boxes and gradient boxes by drawing them into small buffers and reading the
 * pixels back. Colour boxes take signed widths, so a negative width grows leftwards from the box's
 * position, and they report a clamped size. Gradient boxes mix two colours by a progress function
 * of the pixel position, and the progress functions are also checked on their own.
 */
#include "zarn/render/boxes.h"

#include <gtest/gtest.h>

#include "zarn/render/blit.h"
#include "zarn/render/mask_text.h"

namespace zarn::render {
namespace {

using testing::MaskText;

// An opaque fill, so in the MaskText strings every drawn pixel shows as # and every untouched one
// as a dot.
constexpr Color kGrey{140, 140, 140, 255};

TEST(RenderColorBox, SignedWidthsAsHudBarsUseThem) {
    struct Case {
        int w, h;
        const char* drawnAtX3;  // on a 6 x 1 buffer
        Dims dims;
    };
    // For a negative width the box covers the pixels left of x = 3: width -2 paints x = 1 and 2,
    // while -5 would start at x = -2, so only x = 0 to 2 are left after clipping.
    const Case cases[] = {
        {2, 1, "...##.\n", {2, 1}},
        {-2, 1, ".##...\n", {0, 1}},  // grows leftwards from x = 3
        {0, 1, "......\n", {0, 1}},
        {2, 0, "......\n", {2, 0}},
        {-5, 1, "###...\n", {0, 1}},  // clipped at the buffer's left edge
    };
    for (const Case& c : cases) {
        auto box = NewColorBox(c.w, c.h, kGrey);
        // The reported size clamps a negative width to 0 but keeps the height as given.
        EXPECT_EQ(box->GetDims(), c.dims) << c.w;
        box->SetPos(3, 0);
        RGBA buffer(6, 1);
        box->Draw(buffer);
        EXPECT_EQ(MaskText(buffer), c.drawnAtX3) << c.w;
    }
}

TEST(RenderColorBox, CopiesTheColourWithoutBlending) {
    auto box = NewColorBox(2, 2, Color{10, 20, 30, 40});
    // i % 2 and i / 2 walk the 2 x 2 image as column and row, so each of the four pixels must hold
    // the exact colour, alpha included.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(box->GetRGBA()->At(i % 2, i / 2), (Color{10, 20, 30, 40}));
    EXPECT_EQ(box->GetX(), 0);
    EXPECT_EQ(box->GetLayer(), 0);
}

TEST(RenderGradientBox, ProgressFunctions) {
    // CircularProgress is the squared distance from the centre over the half sizes, capped at 1:
    // the corner (0, 0) would give 1 + 1 but comes out 1.
    EXPECT_DOUBLE_EQ(CircularProgress(5, 5, 10, 10), 0);
    EXPECT_DOUBLE_EQ(CircularProgress(0, 0, 10, 10), 1);
    EXPECT_DOUBLE_EQ(CircularProgress(0, 5, 10, 10), 1);
    EXPECT_DOUBLE_EQ(CircularProgress(5, 3, 10, 10), 0.16);  // (2/5)^2
    // HorizontalProgress uses only x over the width: 3 / 4 = 0.75, whatever y and the height are.
    EXPECT_DOUBLE_EQ(HorizontalProgress(3, 9, 4, 1), 0.75);
}

TEST(RenderGradientBox, MixesSixteenBitChannels) {
    const Color start{0, 0, 0, 255};
    const Color end{255, 255, 255, 255};
    auto box = NewGradientBox(4, 2, start, end, HorizontalProgress);
    const RGBA img = *box->GetRGBA();
    EXPECT_EQ(img.Bounds(), (Rect{{0, 0}, {4, 2}}));
    // p = x / 4: 0, 16383.75, 32767.5, 49151.25 -> high bytes 0, 63, 127, 191.
    const std::uint8_t want[] = {0, 63, 127, 191};
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 2; ++y) EXPECT_EQ(img.At(x, y), (Color{want[x], want[x], want[x], 255})) << x;
    }
    // Translucent ends mix alpha too; the centre of a circular box is the start.
    auto circle = NewGradientBox(5, 5, Color{0, 0, 0, 0}, Color{0, 100, 0, 200}, CircularProgress);
    // The corner's progress reaches the cap of 1, so it holds the end colour exactly, alpha
    // included.
    EXPECT_EQ(circle->GetRGBA()->At(0, 0), (Color{0, 100, 0, 200}));
    // Centre pixel (2, 2) of 5 x 5: p = 2 * (0.5 / 2.5)^2 = 0.08.
    EXPECT_EQ(circle->GetRGBA()->At(2, 2), (Color{0, 8, 0, 16}));
}

TEST(RenderGradientBox, NonPositiveSizesPaintNothing) {
    struct Case {
        int w, h;
        const char* want;
    };
    // A zero width still gives three empty rows, a zero height gives no rows, and a width of -4
    // gives a 4 x 2 image whose pixels are all left untouched.
    for (const Case& c : {Case{0, 3, "\n\n\n"}, Case{3, 0, ""}, Case{-4, 2, "....\n....\n"}}) {
        auto box = NewGradientBox(c.w, c.h, Color{}, Color{255, 255, 255, 255}, HorizontalProgress);
        // Even a size that paints nothing still yields a real box, not the nil one.
        ASSERT_FALSE(box->IsNil());
        EXPECT_EQ(MaskText(*box->GetRGBA()), c.want) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace zarn::render
