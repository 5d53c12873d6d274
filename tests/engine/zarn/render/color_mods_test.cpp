/*
 * Checks the colour modifications, each a callable that takes an RGBA picture and returns a new
 * one. Every modification is tried on single colours through a 2 x 1 picture. Two larger tests
 * confirm that mixed pictures with offset bounds give each pixel the result it would have alone,
 * and that the in-place brighten matches the copying one. Output bounds always start at the
 * origin, sized from the input's maximum corner.
 */
#include "zarn/render/color_mods.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "zarn/render/mask_text.h"

namespace zarn::render {
namespace {

using testing::Filled;

struct PixelCase {
    std::string name;
    Modification mod;
    Color in;
    Color want;
};

// Each case fills a 2 x 1 picture with its input colour, applies the modification, then checks
// that both output pixels match and that the input picture was left as it was.
void RunPixelCases(const std::vector<PixelCase>& cases) {
    for (const PixelCase& c : cases) {
        const RGBA input = Filled(2, 1, c.in);
        const RGBA out = c.mod(input);
        EXPECT_EQ(out.Bounds(), (Rect{{0, 0}, {2, 1}})) << c.name;
        EXPECT_EQ(out.At(0, 0), c.want) << c.name;
        EXPECT_EQ(out.At(1, 0), c.want) << c.name;
        EXPECT_EQ(input.At(0, 0), c.in) << c.name << ": input written";
    }
}

constexpr Color kOpaqueBlack{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kRed{255, 0, 0, 255};

TEST(RenderColorMods, Brighten) {
    // Brighten takes a shift in hundredths of full scale, capped at 100, and keeps colour no
    // higher than alpha. So 50 adds 128 to each channel (100 becomes 228 and 200 saturates at
    // 255), while 100 on a pixel of alpha 128 gives 128 in every channel.
    RunPixelCases({
        {"0 keeps", Brighten(0), Color{200, 100, 50, 255}, Color{200, 100, 50, 255}},
        {"0 keeps translucent", Brighten(0), Color{100, 50, 20, 128}, Color{100, 50, 20, 128}},
        {"-100 is black", Brighten(-100), Color{200, 100, 50, 255}, kOpaqueBlack},
        {"100 is white, alpha kept", Brighten(100), Color{20, 10, 0, 128}, Color{128, 128, 128, 128}},
        {"limited to 100", Brighten(250), Color{0, 0, 0, 255}, kWhite},
        {"50 shifts half of full scale", Brighten(50), Color{0, 100, 200, 255}, Color{128, 228, 255, 255}},
        {"transparent stays", Brighten(100), Color{}, Color{}},
    });
}

TEST(RenderColorMods, ColorBalance) {
    // ColorBalance scales each channel by 1 plus its percentage, clamped to -100 to 500: 900 acts
    // as 500, so 10 becomes 60, and 100 at 500 would be 600 and saturates at 255.
    RunPixelCases({
        {"scales per channel", ColorBalance(100, 0, -50), Color{100, 100, 100, 255}, Color{200, 100, 50, 255}},
        {"limited below at -100", ColorBalance(-300, 0, 0), Color{100, 100, 100, 255}, Color{0, 100, 100, 255}},
        {"limited above at 500", ColorBalance(900, 0, 0), Color{10, 10, 10, 255}, Color{60, 10, 10, 255}},
        {"saturates at full", ColorBalance(500, 0, 0), Color{100, 0, 0, 255}, Color{255, 0, 0, 255}},
        {"on straight colour", ColorBalance(100, 0, 0), Color{50, 0, 0, 128}, Color{100, 0, 0, 128}},
    });
}

// Within one picture, pixels of one alpha share the work of their alpha:
// each still comes out as it would alone, whatever its neighbours, on a
// picture whose bounds do not start at the origin.
TEST(RenderColorMods, EachPixelOfAMixedPictureComesOutAsItWouldAlone) {
    // The bounds run from (3, -2) to (19, 14), a 16 x 16 picture that does not start at the
    // origin.
    RGBA mixed(MakeRect(3, -2, 19, 14));
    for (int y = -2; y < 14; ++y) {
        for (int x = 3; x < 19; ++x) {
            const int n = (x * 7 + y * 13) & 0xff;
            // Alpha is 0 for one n in five, 255 for some others, and otherwise 40, 90, 140 or 190.
            // Taking each channel modulo alpha + 1 keeps colour no higher than alpha.
            const auto alpha = static_cast<std::uint8_t>(n % 5 == 0 ? 0 : n % 3 == 0 ? 255 : 40 + n % 4 * 50);
            const auto channel = [&](int k) { return static_cast<std::uint8_t>((n * k + x) % (alpha + 1)); };
            mixed.Set(x, y, Color{channel(3), channel(5), channel(11), alpha});
        }
    }
    // One positive and one negative brighten plus a colour balance, so both directions of the
    // shift are covered.
    for (const auto& [name, mod] : {std::pair{"Brighten", Brighten(30)}, std::pair{"Brighten", Brighten(-45)},
                                    std::pair{"ColorBalance", ColorBalance(50, -20, 10)}}) {
        const RGBA out = mod(mixed);
        // The output is rebased to the origin, keeping only the 16 x 16 size.
        ASSERT_EQ(out.Bounds(), (Rect{{0, 0}, {16, 16}})) << name;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Output pixel (x, y) comes from source pixel (x + 3, y - 2), and it must equal
                // that pixel modified on its own in a 1 x 1 picture.
                const RGBA alone = mod(Filled(1, 1, mixed.At(x + 3, y - 2)));
                ASSERT_EQ(out.At(x, y), alone.At(0, 0)) << name << " at " << x << ", " << y;
            }
        }
    }
}

// In place, the picture's own pixels come out as Brighten's new image holds
// them, its bounds kept.
TEST(RenderColorMods, BrightenInPlaceWritesWhatBrightenMakes) {
    // The bounds span x from -4 to 12 and y from 5 to 13, a 16 x 8 picture away from the origin.
    RGBA picture(MakeRect(-4, 5, 12, 13));
    for (int y = 5; y < 13; ++y) {
        for (int x = -4; x < 12; ++x) {
            const int n = (x * 5 + y * 17) & 0xff;
            const auto alpha = static_cast<std::uint8_t>(n % 4 == 0 ? 0 : n % 3 == 0 ? 255 : 30 + n % 5 * 40);
            picture.Set(x, y, Color{static_cast<std::uint8_t>(n % (alpha + 1)), static_cast<std::uint8_t>(alpha / 2),
                                    static_cast<std::uint8_t>(alpha), alpha});
        }
    }
    for (const float by : {-35.0f, 20.0f, -100.0f}) {
        const RGBA want = Brighten(by)(picture);
        // Each value works on a fresh clone, so the picture stays unchanged for computing the next
        // value's expected result.
        RGBA image = picture.Clone();
        BrightenInPlace(image, by);
        // Unlike Brighten's new image, the in-place version keeps the picture's own bounds.
        ASSERT_EQ(image.Bounds(), picture.Bounds());
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The picture's pixel (x - 4, y + 5) must match pixel (x, y) of Brighten's
                // origin-based image.
                ASSERT_EQ(image.At(x - 4, y + 5), want.At(x, y)) << by << " at " << x << ", " << y;
            }
        }
    }
}

TEST(RenderColorMods, Fade) {
    RunPixelCases({
        {"0 keeps opaque", Fade(0), Color{200, 100, 50, 255}, Color{200, 100, 50, 255}},
        // Colour is scaled by alpha once more: 32896 * 32896 / 65535 = 16512.
        {"0 darkens translucent", Fade(0), Color{128, 0, 0, 128}, Color{64, 0, 0, 128}},
        // 65535 - 128 * 257 = 32639.
        {"128 on opaque", Fade(128), kWhite, Color{127, 127, 127, 127}},
        {"255 clears", Fade(255), Color{200, 100, 50, 255}, Color{}},
        {"more than alpha clears", Fade(200), Color{50, 50, 50, 100}, Color{}},
        {"negative keeps opaque", Fade(-40), kRed, kRed},
    });
}

TEST(RenderColorMods, ApplyColor) {
    RunPixelCases({
        // (65535 * 65535 + 0) / 131070 = 32767.
        {"white on black is mid grey", ApplyColor(kWhite), kOpaqueBlack, Color{127, 127, 127, 255}},
        {"transparent stays transparent", ApplyColor(kWhite), Color{}, Color{}},
        {"red on red stays red", ApplyColor(kRed), kRed, kRed},
        // 32896 * 32896 / (32896 + 65535) = 10994: premultiplied red against its alpha.
        {"translucent tint in proportion", ApplyColor(Color{128, 0, 0, 128}), kOpaqueBlack, Color{42, 0, 0, 255}},
        {"colour never exceeds alpha", ApplyColor(kWhite), Color{0, 0, 0, 128}, Color{128, 128, 128, 128}},
    });
}

TEST(RenderColorMods, SizesComeFromTheMaximumCorner) {
    // A 3 x 5 picture gives 3 x 5 bounds, a negative width gives an empty picture, and so does a
    // default picture.
    EXPECT_EQ(Fade(10)(RGBA(3, 5)).Bounds(), (Rect{{0, 0}, {3, 5}}));
    EXPECT_TRUE(ApplyColor(kRed)(RGBA(-3, 5)).Empty());
    EXPECT_TRUE(Brighten(10)(RGBA()).Empty());
}

}  // namespace
}  // namespace zarn::render
