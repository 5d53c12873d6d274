#include "zarn/render/png_decode.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <string>
#include <string_view>
#include <vector>

namespace zarn::render {
namespace {

// The decoder's inputs are made by libpng itself, in colour types and
// depths the engine's own encoder never writes, so that the decoder is not
// only tested against what this engine produces.
struct PngFormat {
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    std::vector<png_color> palette;
    std::vector<png_byte> trns;  // palette alphas
};

void Append(png_structp png, png_bytep data, std::size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

void NoFlush(png_structp) {}

// Only plain values live between setjmp and a possible jump.
bool Write(png_structp png, png_infop info, int w, int h, const PngFormat* f, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, w, h, f->bitDepth, f->colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!f->palette.empty()) png_set_PLTE(png, info, f->palette.data(), static_cast<int>(f->palette.size()));
    if (!f->trns.empty()) png_set_tRNS(png, info, f->trns.data(), static_cast<int>(f->trns.size()), nullptr);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

// samples: h rows of packed samples as the format stores them (16-bit ones
// big-endian, sub-byte ones packed from the high bit). Empty on failure.
std::vector<std::uint8_t> MakePNG(int w, int h, const PngFormat& f, std::vector<std::uint8_t> samples) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Append, NoFlush);
    std::vector<png_bytep> rows(static_cast<std::size_t>(h));
    const std::size_t stride = h > 0 ? samples.size() / static_cast<std::size_t>(h) : 0;
    for (int y = 0; y < h; ++y) rows[y] = samples.data() + y * stride;
    const bool ok = Write(png, info, w, h, &f, rows.data());
    png_destroy_write_struct(&png, &info);
    if (!ok) out.clear();
    return out;
}

// A w x h picture of one straight RGBA colour.
std::vector<std::uint8_t> SolidPNG(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                   std::uint8_t a = 255) {
    std::vector<std::uint8_t> samples;
    for (int i = 0; i < w * h; ++i) samples.insert(samples.end(), {r, g, b, a});
    return MakePNG(w, h, PngFormat{}, std::move(samples));
}

TEST(RenderPNG, TranslucentPixelArrivesPremultiplied) {
    auto img = DecodePNG(SolidPNG(1, 1, 200, 100, 50, 128));
    ASSERT_TRUE(img) << img.error().Message();
    // Straight 200, 100, 50 at alpha 128, through 16 bits: 51400 * 32896 /
    // 65535 = 25800 -> 100, and so on.
    EXPECT_EQ(img->At(0, 0), (Color{100, 50, 25, 128}));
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
        auto bytes = MakePNG(2, 1, c.format, c.samples);
        ASSERT_FALSE(bytes.empty()) << c.name;
        auto img = DecodePNG(bytes);
        ASSERT_TRUE(img) << c.name << ": " << img.error().Message();
        EXPECT_EQ(img->Bounds(), (Rect{{0, 0}, {2, 1}})) << c.name;
        EXPECT_EQ(img->At(0, 0), c.first) << c.name;
        EXPECT_EQ(img->At(1, 0), c.second) << c.name;
    }
}

TEST(RenderPNG, BadDataIsAnErrorNotACrash) {
    const auto good = SolidPNG(4, 4, 1, 2, 3);
    auto flipped = [&](std::size_t at) {
        auto bytes = good;
        bytes[at] ^= 0xFF;
        return bytes;
    };
    // A 1-bit picture past the limits stays a small file.
    auto huge = [](int w, int h) {
        std::vector<std::uint8_t> samples(static_cast<std::size_t>((w + 7) / 8) * h);
        return MakePNG(w, h, PngFormat{PNG_COLOR_TYPE_GRAY, 1, {}, {}}, std::move(samples));
    };
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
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
        EXPECT_TRUE(img.error().Message().starts_with("png: ")) << c.name << ": " << img.error().Message();
    }
}

std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// A 1 x 1 picture whose next chunk, a text chunk, declares 2 GiB and holds
// four bytes: libpng alone would allocate and clear the whole declared size.
TEST(RenderPNG, ChunkLongerThanTheLimitIsRefusedBeforeDecoding) {
    const auto bytes = FromHex(
        "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4897fffffff744558746b0000");
    ASSERT_EQ(bytes.size(), 44u);
    auto img = DecodePNG(bytes);
    ASSERT_FALSE(img);
    EXPECT_EQ(img.error().Message(),
              "png: chunk tEXt declares 2147483647 bytes, above the limit of " + std::to_string(kMaxPNGChunkBytes));
}

TEST(RenderPNG, ChunkReachingPastTheDataIsRefused) {
    const auto whole = SolidPNG(2, 2, 1, 2, 3);
    ASSERT_GT(whole.size(), 45u);
    // Cut into the image data, whose declared length now overshoots.
    const std::vector<std::uint8_t> cut(whole.begin(), whole.end() - 13);
    auto img = DecodePNG(cut);
    ASSERT_FALSE(img);
    EXPECT_TRUE(img.error().Message().starts_with("png: chunk IDAT declares ")) << img.error().Message();
    EXPECT_TRUE(img.error().Message().ends_with(" bytes, past the end of the data")) << img.error().Message();
}

// libpng explains a refused header in a warning and fails with a generic
// "Invalid IHDR data"; the explanation is what a person needs.
TEST(RenderPNG, RefusedSizeKeepsLibpngsReason) {
    std::vector<std::uint8_t> row((kMaxPNGSide + 1 + 7) / 8);
    auto bytes = MakePNG(static_cast<int>(kMaxPNGSide) + 1, 1, PngFormat{PNG_COLOR_TYPE_GRAY, 1, {}, {}}, row);
    ASSERT_FALSE(bytes.empty());
    auto img = DecodePNG(bytes);
    ASSERT_FALSE(img);
    EXPECT_NE(img.error().Message().find("Image width exceeds user limit"), std::string::npos)
        << img.error().Message();
}

}  // namespace
}  // namespace zarn::render
