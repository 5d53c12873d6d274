#include "zarn/render/blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "zarn/render/color_mods.h"
#include "zarn/render/mask_text.h"
#include "zarn/render/over.h"
#include "zarn/render/blit_plan.h"
#include "zarn/render/sprite.h"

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

// A plan's steps, rows apart by '|': P<at>,<at> a pair of windows, F<at>
// one window, f<at>+<n> a few pixels, C<at>+<n> a copy.
std::string PlanText(const BlitPlan& p, int height) {
    std::string out;
    for (int y = 0; y < height; ++y) {
        if (y > 0) out += '|';
        for (std::uint32_t k = p.rowStart[y]; k < p.rowStart[y + 1]; ++k) {
            const BlitPlan::Step& st = p.steps[k];
            if (k > p.rowStart[y]) out += ' ';
            const std::string at = std::to_string(st.at), n = std::to_string(st.n);
            switch (st.kind) {
                case BlitPlan::kPair: out += "P" + at + "," + n; break;
                case BlitPlan::kFour: out += "F" + at; break;
                case BlitPlan::kFew: out += "f" + at + "+" + n; break;
                case BlitPlan::kCopy: out += "C" + at + "+" + n; break;
            }
        }
    }
    return out;
}

// Rows of pixels by letter: '.' clear, 'o' opaque, '~' translucent, 'x'
// alpha 0 with colour (which "over" adds, so it is not clear).
RGBA PixelsFromText(const std::vector<std::string>& rows) {
    RGBA img(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            const char c = rows[y][x];
            img.Set(x, y, c == 'o' ? Color{200, 10, 30, 255} : c == '~' ? Color{60, 5, 9, 100}
                          : c == 'x' ? Color{0, 7, 0, 0} : Color{});
        }
    }
    return img;
}

TEST(RenderBlitPlan, TranslucentPixelsAreBlendedOnceInWindowsAndTheRestCopiedOrSkipped) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        const char* want;
    };
    const Case cases[] = {
        {"a sprite's rows: both rims in one pair, the body copied",
         {"....~~oooooo~~....", "..~oooooooooooo~.."}, "P4,12 C8+4|P2,14 C6+8"},
        {"a translucent row: windows, and the last pixels alone where no window fits",
         {"~~~~~~~~~~~~~~~~~~"}, "f16+2 P0,4 P8,12"},
        {"a window at the row's end moves left over pixels no window has", {"oooooooo..~"}, "F7 C0+7"},
        {"alpha 0 with colour is blended", {"....xxxx...."}, "F4"},
        {"opaque is copied, clear skipped", {"oooooooo", "........"}, "C0+8|"},
        {"narrower than a window", {"o~"}, "f1+1 C0+1"},
    };
    for (const Case& c : cases) {
        const RGBA img = PixelsFromText(c.rows);
        const BlitPlan p = MakeBlitPlan(img.Row(0), img.Stride(), img.Width(), img.Height());
        EXPECT_EQ(PlanText(p, img.Height()), c.want) << c.name;
    }
}

// A disc filling w x h with a soft rim `rim` pixels wide, clear corners and
// an opaque body of varied colour; now and then a pixel whose colour
// exceeds its alpha.
RGBA SpriteLike(int w, int h, double rim, std::uint32_t seed) {
    std::mt19937 rng(seed);
    RGBA img(w, h);
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(cx, cy);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5 - cx) / cx * r, dy = (y + 0.5 - cy) / cy * r;
            const double cover = std::clamp((r - std::hypot(dx, dy)) / rim, 0.0, 1.0);
            const auto a = static_cast<std::uint8_t>(std::lround(255 * cover));
            Color c = NRGBA(static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                            static_cast<std::uint8_t>(rng()), a);
            if (a > 0 && a < 255 && rng() % 9 == 0) c.r = 255;
            img.Set(x, y, c);
        }
    }
    return img;
}

// Blits img at (x, y) onto a busy buffer and checks every pixel of the
// buffer against the one-pixel formula.
void ExpectBlitAsOnePixelAtATime(const RGBA& img, int x, int y, const std::string& what) {
    RGBA buffer(40, 30);
    for (int j = 0; j < 30; ++j) {
        for (int i = 0; i < 40; ++i) {
            const auto v = static_cast<std::uint8_t>(i * 5 + j * 3);
            buffer.Set(i, j, Color{static_cast<std::uint8_t>(v / 2), 40, static_cast<std::uint8_t>(v / 3), v});
        }
    }
    const RGBA before = buffer.Clone();
    BlitDraw(buffer, img, x, y);
    for (int j = 0; j < 30; ++j) {
        for (int i = 0; i < 40; ++i) {
            const Color want = OverOnePixel(before.At(i, j), img.At(i - x, j - y));
            ASSERT_EQ(buffer.At(i, j), want) << what << ": pixel " << i << "," << j;
        }
    }
}

// Sprite-like images of odd and even sizes, through their plans, placed
// inside the buffer and clipped at each edge and corner: every pixel as
// the one-pixel formula gives it.
TEST(RenderBlitPlan, DrawingThroughAPlanGivesThePlainBlendAndClippedDrawsToo) {
    struct Case {
        const char* name;
        int w, h;
        double rim;
    };
    const Case cases[] = {
        {"16x16 rim 1.5", 16, 16, 1.5}, {"32x32 rim 2", 32, 32, 2},  {"13x9 rim 1", 13, 9, 1},
        {"37x5 rim 1", 37, 5, 1},       {"11x7 rim 1", 11, 7, 1},     {"23x23 rim 0.5", 23, 23, 0.5},
    };
    const Point places[] = {{5, 4},  {-3, 6}, {30, 2}, {8, -4}, {12, 24}, {-6, -5},
                            {33, 26}, {-20, 3}, {0, 0}, {39, 29}};
    for (const Case& c : cases) {
        const RGBA img = SpriteLike(c.w, c.h, c.rim, static_cast<std::uint32_t>(c.w * 100 + c.h));
        RGBA scratch(64, 64);
        BlitDraw(scratch, img, 0, 0);
        ASSERT_TRUE(img.Plan()) << c.name;
        for (const Point& p : places) {
            ExpectBlitAsOnePixelAtATime(img, p.x, p.y, std::string(c.name) + " at " + std::to_string(p.x) + "," +
                                                           std::to_string(p.y));
        }
    }
}

// Draws img through its plan with each plan kernel onto a copy of the
// buffer, the image's first pixel at row 1, column `offset`: every pixel
// of the buffer as the plain blend leaves it, outside the image too.
void ExpectPlanKernelsGiveThePlainBlend(const RGBA& img, const BlitPlan& plan, const RGBA& buffer, int offset,
                                        const std::string& what) {
    std::vector<std::pair<const char*, void (*)(const OverBlock&, const BlitPlan&)>> kernels{{"sse2", OverPlanSse2}};
    if (HasAvx2()) kernels.emplace_back("avx2", OverPlanAvx2);
    const auto block = [&](RGBA& b) {
        return OverBlock{b.Row(1) + offset * 4, b.Stride(), img.Row(0), img.Stride(), img.Width(), img.Height()};
    };
    RGBA want = buffer.Clone();
    Over(block(want));
    for (const auto& [name, kernel] : kernels) {
        RGBA got = buffer.Clone();
        kernel(block(got), plan);
        for (int y = 0; y < buffer.Height(); ++y) {
            for (int x = 0; x < buffer.Width(); ++x) {
                ASSERT_EQ(got.At(x, y), want.At(x, y)) << what << ", " << name << ": offset " << offset << " at " << x << "," << y;
            }
        }
    }
}

// Random rows of clear, opaque and translucent runs of every length, in
// images of widths 1 to 40 placed at every offset within a vector's reach:
// each plan kernel, whether or not its plan pays, gives the plain blend's
// bytes, and nothing outside the image changes.
TEST(RenderBlitPlan, EveryPlanKernelGivesThePlainBlendForEveryWidth) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 3), run(1, 9);
    for (int width = 1; width <= 40; ++width) {
        RGBA img(width, 5);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < width;) {
                const int k = kind(rng);
                for (int n = run(rng); n > 0 && x < width; --n, ++x) {
                    const auto a = static_cast<std::uint8_t>(k == 0 ? 0 : k == 1 ? 255 : byte(rng));
                    const int top = k == 3 ? 255 : a;  // now and then a channel above its alpha
                    const auto ch = [&] { return static_cast<std::uint8_t>(k == 0 ? 0 : byte(rng) % (top + 1)); };
                    img.Set(x, y, Color{ch(), ch(), ch(), a});
                }
            }
        }
        const BlitPlan plan = MakeBlitPlan(img.Row(0), img.Stride(), width, 5);
        for (int offset = 0; offset < 8; ++offset) {
            RGBA buffer(width + 9, 7);
            for (int y = 0; y < 7; ++y) {
                for (int x = 0; x < width + 9; ++x) {
                    buffer.Set(x, y, Color{static_cast<std::uint8_t>(byte(rng) / 2), 9, 70, static_cast<std::uint8_t>(200)});
                }
            }
            ExpectPlanKernelsGiveThePlainBlend(img, plan, buffer, offset, "width " + std::to_string(width));
            ASSERT_FALSE(HasFatalFailure());
        }
    }
}

// A box of w x h with corners rounded by r and a rim `rim` pixels soft, an
// opaque body of varied colour and now and then a rim pixel whose colour
// exceeds its alpha.
RGBA RoundedBox(int w, int h, double r, double rim, std::uint32_t seed) {
    std::mt19937 rng(seed);
    RGBA img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double px = std::abs(x + 0.5 - w / 2.0), py = std::abs(y + 0.5 - h / 2.0);
            const double qx = std::max(px - (w / 2.0 - r), 0.0), qy = std::max(py - (h / 2.0 - r), 0.0);
            const double inside = std::min(r - std::hypot(qx, qy), std::min(w / 2.0 - px, h / 2.0 - py));
            const auto a = static_cast<std::uint8_t>(std::lround(255 * std::clamp(inside / rim, 0.0, 1.0)));
            Color c = NRGBA(static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                            static_cast<std::uint8_t>(rng()), a);
            if (a > 0 && a < 255 && rng() % 7 == 0) c.g = 255;
            img.Set(x, y, c);
        }
    }
    return img;
}

// Small sprite-like images are drawn by their plan's spans, blended and
// copied over the whole image rather than row by row. Shapes whose spans
// take in every list (windows paired across rows, a window left over,
// copies of eight and of four), up to the largest image drawn so: each
// plan kernel gives the plain blend's bytes at every offset within a
// vector's reach, and BlitDraw gives the one-pixel formula placed inside
// the buffer and clipped at each edge and corner.
TEST(RenderBlitPlan, SmallImagesDrawnByTheirSpansGiveThePlainBlend) {
    struct Case {
        const char* name;
        RGBA img;
    };
    const Case cases[] = {
        {"disc 16x16 rim 1.5", SpriteLike(16, 16, 1.5, 1)},
        {"disc 32x32 rim 2", SpriteLike(32, 32, 2, 2)},
        {"ellipse 24x11 rim 1.5", SpriteLike(24, 11, 1.5, 3)},
        {"ellipse 24x32 rim 2", SpriteLike(24, 32, 2, 4)},
        {"rounded box 16x16", RoundedBox(16, 16, 4, 1, 5)},
        {"rounded box 32x32", RoundedBox(32, 32, 8, 1, 6)},
        {"rounded box 64x32 rim 2", RoundedBox(kSpanWidth, kSpanRows, 6, 2, 7)},
        {"five windows", PixelsFromText({"..~~oooooooo~~..", ".~oooooooooooo~.", "~~~~oooooooo...."})},
    };
    bool pairs = false, fours = false, copies8 = false, copies4 = false;
    for (const Case& c : cases) {
        const int w = c.img.Width(), h = c.img.Height();
        const BlitPlan plan = MakeBlitPlan(c.img.Row(0), c.img.Stride(), w, h);
        ASSERT_TRUE(plan.pays && plan.spans) << c.name;
        pairs |= !plan.spans->windowPairs.empty();
        fours |= !plan.spans->fours.empty();
        copies8 |= !plan.spans->copies8.empty();
        copies4 |= !plan.spans->copies4.empty();
        for (int offset = 0; offset < 8; ++offset) {
            RGBA buffer(w + 9, h + 2);
            for (int y = 0; y < h + 2; ++y) {
                for (int x = 0; x < w + 9; ++x) {
                    buffer.Set(x, y, Color{static_cast<std::uint8_t>(x * 11), static_cast<std::uint8_t>(y * 7), 70, 230});
                }
            }
            ExpectPlanKernelsGiveThePlainBlend(c.img, plan, buffer, offset, c.name);
            ASSERT_FALSE(HasFatalFailure());
        }
        RGBA scratch(kSpanWidth, kSpanRows);
        BlitDraw(scratch, c.img, 0, 0);
        ASSERT_TRUE(c.img.Plan()) << c.name;
        const Point places[] = {{4, 3},      {40 - w, 30 - h}, {-3, 5},      {40 - w + 3, 5}, {5, -2},
                                {5, 30 - h + 2}, {-2, -3},     {40 - w + 1, 30 - h + 1}};
        for (const Point& p : places) {
            ExpectBlitAsOnePixelAtATime(c.img, p.x, p.y,
                                        std::string(c.name) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
        }
    }
    EXPECT_TRUE(pairs && fours && copies8 && copies4) << "every list of spans drawn";
}

TEST(RenderBlitPlan, PlansPayForSpritesNotForOneTranslucentColour) {
    const RGBA translucent = Filled(16, 16, Color{60, 5, 9, 100});
    EXPECT_FALSE(translucent.Plan()) << "first draw";
    EXPECT_FALSE(translucent.Plan()) << "one translucent colour";
    const RGBA sprite = SpriteLike(16, 16, 1.5, 5);
    EXPECT_FALSE(sprite.Plan()) << "first draw";
    EXPECT_TRUE(sprite.Plan()) << "sprite";
}

// Pixels changed after the image has been drawn, through each way of
// writing them and through a copy that shares them: the next draws show
// the change, as often as it happens (and after plans stop being made).
TEST(RenderBlitPlan, ChangedPixelsAreDrawnAsTheyNowAre) {
    struct Case {
        const char* name;
        void (*change)(RGBA& copy, int round);
    };
    const Case cases[] = {
        {"clear corner made opaque and body translucent by Set",
         [](RGBA& img, int round) {
             img.Set(0, 0, Color{9, 9, 9, 255});
             img.Set(8 + round, 8, Color{20, 20, 20, 30});
         }},
        {"a whole row written through Row",
         [](RGBA& img, int round) {
             std::uint8_t* row = img.Row(3 + round);
             for (int i = 0; i < img.Width() * 4; ++i) row[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i);
         }},
        {"Fill with translucent", [](RGBA& img, int round) { img.Fill(Color{10, 20, 30, static_cast<std::uint8_t>(40 + round)}); }},
        {"Fill with clear", [](RGBA& img, int) { img.Fill(Color{}); }},
    };
    for (const Case& c : cases) {
        const RGBA img = SpriteLike(17, 16, 1.5, 3);
        RGBA copy = img;  // shares the pixels
        for (int round = 0; round < kMostPlanMakings + 2; ++round) {
            for (int draw = 0; draw < 3; ++draw) {
                ExpectBlitAsOnePixelAtATime(img, 7 - draw, 5, std::string(c.name) + " round " + std::to_string(round));
            }
            c.change(copy, round);
        }
        ExpectBlitAsOnePixelAtATime(img, 2, 3, std::string(c.name) + " at last");
    }
}

// The engine's colour modifications make new images whose opaque pixels
// may no longer be opaque, and clear ones no longer clear: a modified
// sprite drawn twice or more blends as its new pixels say, not as the plan
// of the image it came from.
TEST(RenderBlitPlan, ModifiedSpritesDrawAsTheirNewPixels) {
    struct Case {
        const char* name;
        Modification mod;
    };
    const Case cases[] = {
        {"fade", Fade(64)},
        {"fade all", Fade(255)},
        {"brighten", Brighten(40)},
        {"darken", Brighten(-60)},
        {"tint", ApplyColor(Color{0, 100, 0, 128})},
        {"colour balance", ColorBalance(50, -20, 300)},
    };
    for (const Case& c : cases) {
        auto sprite = NewSprite(6, 4, SpriteLike(16, 16, 1.5, 11));
        RGBA buffer(40, 30);
        for (int draw = 0; draw < 3; ++draw) sprite->Draw(buffer);
        ASSERT_TRUE(sprite->GetRGBA()->Plan()) << c.name;
        sprite->Modify({c.mod});
        const RGBA modified = *sprite->GetRGBA();
        for (int draw = 0; draw < 3; ++draw) {
            RGBA drawn(40, 30);
            drawn.Fill(Color{10, 80, 10, 255});
            sprite->Draw(drawn);
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 40; ++x) {
                    ASSERT_EQ(drawn.At(x, y), OverOnePixel(Color{10, 80, 10, 255}, modified.At(x - 6, y - 4)))
                        << c.name << " draw " << draw << " at " << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zarn::render
