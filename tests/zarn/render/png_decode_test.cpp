/*
 * Tests DecodePNG against files built by the test PNG writer. Decoded pixels arrive premultiplied
 * by their alpha, with bounds starting at the origin. Each colour type and bit depth shown ends up
 * as RGBA, so grey, palette and 16-bit images give the same pixels as the 8-bit RGBA case. Empty,
 * corrupted, truncated and oversized files give an error whose message starts "png: ". The
 * decoder's result tests true on success and offers error() otherwise.
 */
#include "zarn/render/png_decode.h"

#include <gtest/gtest.h>

#include <string>

#include "zarn/render/png_writer.h"

namespace zarn::render {
namespace {

using testing::EncodePNG;
using testing::PngFormat;
using testing::SolidPNG;

TEST(RenderPNG, TranslucentPixelArrivesPremultiplied) {
    auto img = DecodePNG(SolidPNG(1, 1, 200, 100, 50, 128));
    ASSERT_TRUE(img) << img.error().Message();
    // Straight 200, 100, 50 at alpha 128, through 16 bits: 51400 * 32896 /
    // 65535 = 25800 -> 100, and so on.
    EXPECT_EQ(img->At(0, 0), (Color{100, 50, 25, 128}));
    // The decoded image's bounds start at 0,0 and span the picture's size.
    EXPECT_EQ(img->Bounds(), (Rect{{0, 0}, {1, 1}}));
}

TEST(RenderPNG, EveryColourTypeBecomesRGBA) {
    struct Case {
        std::string name;
        PngFormat format;
        std::vector<std::uint8_t> samples;  // two pixels, one row
        Color first;
        Color second;
    };
    // Grey 200 at alpha 128 and palette index 0 with tRNS 128 both premultiply as in the first
    // test; 16-bit samples 0xC8C8, 0x6464, 0x3232, 0x8080 reduce to 200, 100, 50, 128 and so to
    // the same pixel; a 1-bit 0x80 row is white then black; rgba 8's second pixel, white at alpha
    // 0, premultiplies to all zeros.
    const Case cases[] = {
        {"rgba 8", {PNG_COLOR_TYPE_RGBA, 8, {}, {}},
         {10, 20, 30, 255, 255, 255, 255, 0}, Color{10, 20, 30, 255}, Color{}},
        {"rgb 8", {PNG_COLOR_TYPE_RGB, 8, {}, {}}, {10, 20, 30, 1, 2, 3}, Color{10, 20, 30, 255}, Color{1, 2, 3, 255}},
        {"grey 8", {PNG_COLOR_TYPE_GRAY, 8, {}, {}}, {77, 0}, Color{77, 77, 77, 255}, Color{0, 0, 0, 255}},
        {"grey and alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8, {}, {}}, {200, 128, 9, 255},
         Color{100, 100, 100, 128}, Color{9, 9, 9, 255}},
        {"palette with alphas", {PNG_COLOR_TYPE_PALETTE, 8, {{200, 100, 50}, {1, 2, 3}}, {128, 255}}, {0, 1},
         Color{100, 50, 25, 128}, Color{1, 2, 3, 255}},
        {"rgba 16", {PNG_COLOR_TYPE_RGBA, 16, {}, {}},
         {0xC8, 0xC8, 0x64, 0x64, 0x32, 0x32, 0x80, 0x80, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF},
         Color{100, 50, 25, 128}, Color{0, 0, 255, 255}},
        {"grey 1 bit", {PNG_COLOR_TYPE_GRAY, 1, {}, {}}, {0x80}, Color{255, 255, 255, 255}, Color{0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        auto bytes = EncodePNG(2, 1, c.format, c.samples);
        // An empty result means the writer itself failed, which must not be blamed on the decoder.
        ASSERT_FALSE(bytes.empty()) << c.name;
        auto img = DecodePNG(bytes);
        ASSERT_TRUE(img) << c.name << ": " << img.error().Message();
        EXPECT_EQ(img->Bounds(), (Rect{{0, 0}, {2, 1}})) << c.name;
        EXPECT_EQ(img->At(0, 0), c.first) << c.name;
        EXPECT_EQ(img->At(1, 0), c.second) << c.name;
    }
}

TEST(RenderPNG, BadDataIsAnErrorNotACrash) {
    // Every malformed case is derived from this valid 4 x 4 file.
    const auto good = SolidPNG(4, 4, 1, 2, 3);
    auto flipped = [&](std::size_t at) {
        auto bytes = good;
        bytes[at] ^= 0xFF;
        return bytes;
    };
    // A 1-bit picture past the limits stays a small file.
    auto huge = [](int w, int h) {
        // A 1-bit row takes (w + 7) / 8 bytes, and zeroed rows compress to little, so an
        // over-limit picture costs neither the writer nor the decoder much input.
        std::vector<std::uint8_t> samples(static_cast<std::size_t>((w + 7) / 8) * h);
        return EncodePNG(w, h, PngFormat{PNG_COLOR_TYPE_GRAY, 1, {}, {}}, std::move(samples));
    };
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    // Byte 18 lies after the 8-byte signature and IHDR's 4-byte length and 4-byte type, inside the
    // width, so the chunk's checksum no longer matches; 8192 * 4096 is 33554432 pixels.
    const Case cases[] = {
        {"empty", {}},
        {"not a png", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '!'}},
        {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"header checksum", flipped(18)},   // inside IHDR's width
        {"image data", flipped(good.size() - 20)},  // inside IDAT
        {"wider than the limit", huge(kMaxPNGSide + 1, 1)},
        {"more pixels than the limit", huge(8192, 4096)},
    };
    for (const Case& c : cases) {
        auto img = DecodePNG(c.bytes);
        ASSERT_FALSE(img) << c.name;
        // Every failure, whatever its cause, carries the same prefix.
        EXPECT_TRUE(img.error().Message().starts_with("png: ")) << c.name << ": " << img.error().Message();
    }
}

}  // namespace
}  // namespace zarn::render
