#include "zarn/render/blit.h"

#include <gtest/gtest.h>

#include <climits>

#include "zarn/render/mask_text.h"

namespace zarn::render {
namespace {

using testing::Filled;
using testing::MaskText;

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

TEST(RenderBlit, OverCompositesPremultipliedPixels) {
    struct Case {
        const char* name;
        Color dst;
        Color src;
        Color want;
    };
    const Case cases[] = {
        {"opaque source replaces", kBlue, kRed, kRed},
        {"transparent source keeps", kBlue, Color{}, kBlue},
        // 0x80 * 0x101 over opaque blue: blue keeps (1 - 128/255) of itself.
        {"half red over blue", kBlue, Color{128, 0, 0, 128}, Color{128, 0, 127, 255}},
        {"half red over nothing", Color{}, Color{128, 0, 0, 128}, Color{128, 0, 0, 128}},
        {"quarter white over half green", Color{0, 128, 0, 128}, Color{64, 64, 64, 64}, Color{64, 160, 64, 160}},
    };
    for (const Case& c : cases) {
        RGBA buffer = Filled(1, 1, c.dst);
        BlitDraw(buffer, Filled(1, 1, c.src), 0, 0);
        EXPECT_EQ(buffer.At(0, 0), c.want) << c.name;
    }
}

TEST(RenderBlit, PlacesTheImageAndClipsToTheBuffer) {
    struct Case {
        int x, y;
        const char* want;
    };
    const Case cases[] = {
        {1, 1, "....\n.##.\n.##.\n"},
        {-1, 0, "#...\n#...\n....\n"},
        {3, 2, "....\n....\n...#\n"},
        {4, 0, "....\n....\n....\n"},
        {0, -2, "....\n....\n....\n"},
        {INT_MAX, INT_MIN, "....\n....\n....\n"},
    };
    for (const Case& c : cases) {
        RGBA buffer(4, 3);
        BlitDraw(buffer, Filled(2, 2, kRed), c.x, c.y);
        EXPECT_EQ(MaskText(buffer), c.want) << c.x << "," << c.y;
    }
}

TEST(RenderBlit, ImageBoundsLeftOfTheOriginDrawLeftOfThePosition) {
    // A box of width -2 covers the two pixels left of its position.
    RGBA box(-2, 1);
    box.Fill(kRed);
    RGBA buffer(5, 1);
    BlitDraw(buffer, box, 3, 0);
    EXPECT_EQ(MaskText(buffer), ".##..\n");
}

}  // namespace
}  // namespace zarn::render
