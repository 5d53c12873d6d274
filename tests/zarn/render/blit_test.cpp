#include "zarn/render/blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>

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

// "over" as one pixel was always composited, in 16-bit precision, for
// comparison with the four-at-a-time path.
Color OverOnePixel(Color d, Color s) {
    constexpr std::uint32_t m = 0xffff;
    const std::uint32_t a = (m - s.a * 0x101u) * 0x101u;
    const auto channel = [&](std::uint8_t dc, std::uint8_t sc) {
        return static_cast<std::uint8_t>(std::min((dc * a / m + sc * 0x101u) >> 8, 255u));
    };
    if (s.a == 255) return s;
    if (s == Color{}) return d;
    return Color{channel(d.r, s.r), channel(d.g, s.g), channel(d.b, s.b), channel(d.a, s.a)};
}

// Random images with a share of fully opaque and fully clear pixels, and
// some channels above their alpha, blitted at odd offsets so that every
// pixel takes its turn in every lane and in the row's tail: every pixel as
// the one-pixel formula gives it.
TEST(RenderBlit, FourAtATimeGivesWhatOnePixelAtATimeGives) {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 9), side(1, 37);
    const auto randomPixel = [&] {
        const int k = kind(rng);
        if (k == 0) return Color{};
        const auto a = static_cast<std::uint8_t>(k == 1 ? 255 : byte(rng));
        // Mostly valid premultiplied colours; now and then one that is not.
        const int top = k == 2 ? 255 : a;
        const auto c = [&] { return static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, top)(rng)); };
        return Color{c(), c(), c(), a};
    };
    for (int round = 0; round < 200; ++round) {
        RGBA img(side(rng), side(rng));
        for (int y = 0; y < img.Height(); ++y) {
            for (int x = 0; x < img.Width(); ++x) img.Set(x, y, randomPixel());
        }
        RGBA buffer(48, 40);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 48; ++x) buffer.Set(x, y, randomPixel());
        }
        const RGBA before = buffer.Clone();
        const int ox = byte(rng) % 20 - 5;
        const int oy = byte(rng) % 20 - 5;
        BlitDraw(buffer, img, ox, oy);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 48; ++x) {
                const Color s = img.At(x - ox, y - oy);
                const Color want = OverOnePixel(before.At(x, y), s);
                const Color got = buffer.At(x, y);
                ASSERT_EQ(got, want) << "round " << round << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace zarn::render
