/*
 * Tests how layered points and sprites keep position, layer and pixels, and how drawing, copying
 * and overlaying behave. A LayeredPoint holds position cells that other points can attach to and
 * read through. A Sprite adds an optional RGBA image, drawn at its position truncated toward zero.
 * EmptyRenderable and OverlaySprites build sprites from nothing or from a stack of sprites. Every
 * test builds its own objects, so no test depends on another having run.
 */
#include "zarn/render/sprite.h"

#include <gtest/gtest.h>

#include "zarn/render/empty.h"
#include "zarn/render/mask_text.h"
#include "zarn/render/overlay.h"
#include "zarn/render/shape_mods.h"

namespace zarn::render {
namespace {

using testing::Filled;
using testing::MaskText;

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kGreen{0, 255, 0, 255};

TEST(RenderLayeredPoint, StringShowsPositionWithOffsetsAndLayer) {
    // The X shown is the cell plus the 0.5 offset, 1.255 + 0.5 = 1.755, printed to two places as
    // 1.75; a bare point reports the 6x6 fallback dims.
    LayeredPoint p(physics::Vector(physics::NewCell(1.255), physics::NewCell(-2), 0.5, 0), 7);
    EXPECT_EQ(p.String(), "X(): 1.75, Y(): -2.00, L: 7");
    EXPECT_EQ(p.GetDims(), (Dims{6, 6}));
}

TEST(RenderLayeredPoint, PositionWritesGoToTheSharedCells) {
    LayeredPoint body(10, 20);
    LayeredPoint hat(0, 0);
    // Attach links hat to body's cells with offset (0, -8), and SetVec makes hat use that link.
    // After SetPos(30, 40) and ShiftX(1.5), hat reads 30 + 1.5 + 0 = 31.5 and 40 - 8 = 32.
    hat.SetVec(hat.Attach(body, 0, -8));
    body.SetPos(30, 40);
    body.ShiftX(1.5);
    EXPECT_DOUBLE_EQ(hat.GetX(), 31.5);
    EXPECT_DOUBLE_EQ(hat.GetY(), 32);
    // The copy starts where the point is, without offsets, and no longer follows.
    auto copy = hat.Copy();
    body.ShiftY(100);
    // 40 is body's Y before the ShiftY(100): the copy kept the cell's value at copy time and
    // ignores the later move.
    EXPECT_DOUBLE_EQ(copy->GetY(), 40);
    EXPECT_EQ(copy->GetLayer(), hat.GetLayer());
}

TEST(RenderLayeredPoint, OnlyLayerMinusThousandMeansRemoved) {
    LayeredPoint p(0, 0, 5);
    // UnDraw only moves the point to UndrawLayer, so a later SetLayer brings it back into view.
    p.UnDraw();
    EXPECT_EQ(p.GetLayer(), UndrawLayer);
    p.SetLayer(10);
    EXPECT_EQ(p.GetLayer(), 10);
}

TEST(RenderSprite, WithoutAnImageIsSixBySixAndCopiesWithout) {
    Sprite s(3, 4, std::nullopt);
    EXPECT_TRUE(s.IsNil());
    EXPECT_EQ(s.GetDims(), (Dims{6, 6}));
    auto copy = s.CopySprite();
    EXPECT_TRUE(copy->IsNil());
    // Modify on a nil sprite creates no image, so the copy stays nil even after a fill.
    copy->Modify({FillMask(Filled(2, 2, kRed))});
    EXPECT_TRUE(copy->IsNil());
    RGBA buffer(4, 4);
    s.Draw(buffer);  // nothing to draw
    EXPECT_EQ(MaskText(buffer), "....\n....\n....\n....\n");
}

TEST(RenderSprite, CopySharesPixelsButModifyGivesANewImage) {
    auto src = NewSprite(0, 0, Filled(2, 1, Color{}));
    auto copy = src->CopySprite();
    copy->Modify({FillMask(Filled(2, 1, kRed))});
    EXPECT_EQ(MaskText(*src->GetRGBA()), "..\n");
    EXPECT_EQ(MaskText(*copy->GetRGBA()), "##\n");

    auto direct = src->CopySprite();
    // Assigning the RGBA still shares its pixel storage: the Set below shows up in src, unlike
    // Modify above, which gave the copy its own image.
    RGBA pixels = *direct->GetRGBA();
    pixels.Set(1, 0, kGreen);
    EXPECT_EQ(src->GetRGBA()->At(1, 0), kGreen);
}

TEST(RenderSprite, DrawsAtTheTruncatedPosition) {
    struct Case {
        double x, y, xOff, yOff;
        const char* want;
    };
    // Position and offset are added, then truncated toward zero. The 2x1 strip covers that column
    // and the next, clipped to the 4x2 buffer: x = 1.9 gives columns 1 and 2 of row 0.
    const Case cases[] = {
        {1.9, 0.99, 0, 0, ".##.\n....\n"},
        {-0.5, 1, 0, 0, "....\n##..\n"},  // toward zero: -0.5 -> 0
        {1, 0, 1.7, 1.2, "....\n..##\n"},  // int(1.7 + 1) = 2, int(1.2) = 1
        {0, 0, -1.5, 0, "#...\n....\n"},   // int(-1.5) = -1
    };
    for (const Case& c : cases) {
        Sprite s(c.x, c.y, Filled(2, 1, kRed));
        RGBA buffer(4, 2);
        // Cases with no offset go through Draw, so both drawing paths are exercised.
        if (c.xOff == 0 && c.yOff == 0) {
            s.Draw(buffer);
        } else {
            s.DrawOffset(buffer, c.xOff, c.yOff);
        }
        EXPECT_EQ(MaskText(buffer), c.want) << c.x << "," << c.y << " +" << c.xOff << "," << c.yOff;
    }
}

TEST(RenderSprite, DimsAreTheMaximumCorner) {
    // Dims are the image's far corner with negatives clamped at zero, so a width of -5 reports 0.
    EXPECT_EQ(NewSprite(0, 0, RGBA(5, 7))->GetDims(), (Dims{5, 7}));
    EXPECT_EQ(NewSprite(0, 0, RGBA(-5, 7))->GetDims(), (Dims{0, 7}));
    EXPECT_EQ(NewSprite(0, 0, RGBA(0, 7))->GetDims(), (Dims{0, 7}));
}

TEST(RenderEmptyRenderable, IsAFreshTransparentPixel) {
    auto a = EmptyRenderable();
    auto b = EmptyRenderable();
    // Each call builds a new object, so moving a leaves b at 0.
    ASSERT_NE(a, b);
    a->SetPos(5, 5);
    EXPECT_EQ(b->GetX(), 0);
    auto img = a->GetRGBA();
    ASSERT_TRUE(img);
    EXPECT_EQ(MaskText(*img), ".\n");
}

TEST(RenderOverlaySprites, LastIsOnTopAndLowerOnesFillItsHoles) {
    RGBA bottom = Filled(3, 1, kRed);
    RGBA middle(3, 1);
    middle.Set(1, 0, kGreen);
    RGBA top(3, 1);
    top.Set(2, 0, Color{0, 0, 255, 255});
    auto out = OverlaySprites({NewSprite(0, 0, bottom), NewSprite(0, 0, middle), NewSprite(0, 0, top)});
    auto img = out->GetRGBA();
    ASSERT_TRUE(img);
    // Each pixel comes from the topmost sprite that is not transparent there: red from the bottom
    // at 0, green from the middle at 1, blue from the top at 2.
    EXPECT_EQ(img->At(0, 0), kRed);
    EXPECT_EQ(img->At(1, 0), kGreen);
    EXPECT_EQ(img->At(2, 0), (Color{0, 0, 255, 255}));
    EXPECT_EQ(MaskText(top), "..#\n");  // the inputs are untouched
    // An empty stack gives a nil sprite, not a crash.
    EXPECT_TRUE(OverlaySprites({})->IsNil());
}

}  // namespace
}  // namespace zarn::render
