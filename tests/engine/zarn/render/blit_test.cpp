#include "zarn/render/blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "zarn/render/mask_text.h"
#include "zarn/render/over.h"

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

// The row kernels side by side. Every kernel is checked, not only the one
// this processor picks, so a change to either stays pinned to the formula.
struct Kernel {
    const char* name;
    void (*over)(const OverBlock&);
    void Row(std::uint8_t* d, const std::uint8_t* s, int width) const { over({d, 0, s, 0, width, 1}); }
};

std::vector<Kernel> Kernels() {
    std::vector<Kernel> kernels{{"sse2", OverSse2}, {"chosen", Over}};
    if (HasAvx2()) kernels.push_back({"avx2", OverAvx2});
    return kernels;
}

Color PixelAt(const std::vector<std::uint8_t>& row, int i) {
    const std::size_t p = static_cast<std::size_t>(i) * 4;
    return Color{row[p], row[p + 1], row[p + 2], row[p + 3]};
}

// Every destination value against every source channel at every alpha, in
// each colour lane (channels above their alpha included): 16.7 million
// pixels per kernel, in rows of 256 whose destination runs 0..255.
TEST(RenderBlitKernels, EveryKernelGivesTheOnePixelFormulaForEveryChannelAndAlpha) {
    std::vector<std::uint8_t> src(256 * 4), dst(256 * 4), want(256 * 4), got(256 * 4);
    for (int i = 0; i < 256; ++i) {
        const auto v = static_cast<std::uint8_t>(i);
        const std::uint8_t d[4] = {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v ^ 0x5a), v};
        std::copy(d, d + 4, dst.begin() + i * 4);
    }
    const std::vector<Kernel> kernels = Kernels();
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int value = 0; value < 256; ++value) {
            const auto v = static_cast<std::uint8_t>(value);
            const Color s{v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(v ^ 0x5a),
                          static_cast<std::uint8_t>(alpha)};
            for (int i = 0; i < 256; ++i) {
                const Color w = OverOnePixel(PixelAt(dst, i), s);
                const std::uint8_t sp[4] = {s.r, s.g, s.b, s.a};
                const std::uint8_t wp[4] = {w.r, w.g, w.b, w.a};
                std::copy(sp, sp + 4, src.begin() + i * 4);
                std::copy(wp, wp + 4, want.begin() + i * 4);
            }
            for (const Kernel& k : kernels) {
                got = dst;
                k.Row(got.data(), src.data(), 256);
                if (got != want) {
                    for (int i = 0; i < 256; ++i) {
                        ASSERT_EQ(PixelAt(got, i), PixelAt(want, i))
                            << k.name << ": source " << value << " alpha " << alpha << " over destination " << i;
                    }
                }
            }
        }
    }
}

// Blocks of three rows of every width from 0 to 70, starting at every
// pixel offset within a vector's reach and with rows further apart than
// they are wide, with runs of opaque and clear pixels long enough for the
// four- and eight-pixel short ways and short enough to split groups: every
// kernel gives the one-pixel formula, and nothing outside the block changes.
TEST(RenderBlitKernels, KernelsAgreeOnEveryWidthTailAndAlignment) {
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 5), run(1, 12);
    const auto fillRuns = [&](std::vector<std::uint8_t>& row) {
        for (std::size_t p = 0; p + 4 <= row.size();) {
            const int k = kind(rng);
            const int n = run(rng);
            for (int j = 0; j < n && p + 4 <= row.size(); ++j, p += 4) {
                const auto a = static_cast<std::uint8_t>(k == 0 ? 0 : k == 1 ? 255 : byte(rng));
                const int top = k == 2 ? 255 : a;
                for (int c = 0; c < 3; ++c) row[p + c] = static_cast<std::uint8_t>(k == 0 ? 0 : byte(rng) % (top + 1));
                row[p + 3] = a;
            }
        }
    };
    const std::vector<Kernel> kernels = Kernels();
    constexpr int kRows = 3;
    for (int width = 0; width <= 70; ++width) {
        for (int offset = 0; offset < 8; ++offset) {
            const int dStride = (width + 11) * 4;
            const int sStride = (width + 9) * 4;
            std::vector<std::uint8_t> src(static_cast<std::size_t>(sStride) * kRows);
            std::vector<std::uint8_t> dst(static_cast<std::size_t>(dStride) * kRows);
            fillRuns(src);
            fillRuns(dst);
            const int dAt = offset * 4;
            const int sAt = (7 - offset) * 4;
            std::vector<std::uint8_t> want = dst;
            for (int y = 0; y < kRows; ++y) {
                for (int i = 0; i < width; ++i) {
                    const int dp = (y * dStride + dAt) / 4 + i;
                    const Color w = OverOnePixel(PixelAt(dst, dp), PixelAt(src, (y * sStride + sAt) / 4 + i));
                    const std::uint8_t wp[4] = {w.r, w.g, w.b, w.a};
                    std::copy(wp, wp + 4, want.begin() + dp * 4);
                }
            }
            for (const Kernel& k : kernels) {
                std::vector<std::uint8_t> got = dst;
                k.over({got.data() + dAt, dStride, src.data() + sAt, sStride, width, kRows});
                ASSERT_EQ(got, want) << k.name << ": width " << width << " offset " << offset;
            }
        }
    }
}

}  // namespace
}  // namespace zarn::render
