#include "zarn/render/png_encode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/output_path.h"
#include "zarn/fileutil/disk.h"
#include "zarn/render/png_decode.h"

namespace zarn::render {
namespace {
namespace fs = std::filesystem;

std::string Text(Color c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}

// Empty when both images hold the same pixels, each counted from its own
// bounds' origin; else the first pixel that differs.
std::string FirstDifference(const RGBA& got, const RGBA& want) {
    if (got.Width() != want.Width() || got.Height() != want.Height()) return "the sizes differ";
    for (int y = 0; y < want.Height(); ++y) {
        for (int x = 0; x < want.Width(); ++x) {
            const Color g = got.At(got.Bounds().min.x + x, got.Bounds().min.y + y);
            const Color w = want.At(want.Bounds().min.x + x, want.Bounds().min.y + y);
            if (g != w) {
                return "at " + std::to_string(x) + "," + std::to_string(y) + ": " + Text(g) + " for " + Text(w);
            }
        }
    }
    return "";
}

RGBA Filled(Rect bounds, Color c) {
    RGBA img(bounds);
    img.Fill(c);
    return img;
}

// Opaque, clear and translucent pixels over a 3 x 5 image whose bounds do
// not start at the origin.
RGBA Mixed() {
    RGBA img(Rect{{4, -2}, {7, 3}});
    for (int y = -2; y < 3; ++y) {
        for (int x = 4; x < 7; ++x) {
            const auto a = static_cast<std::uint8_t>((x * 53 + y * 31 + 300) % 256);
            img.Set(x, y, NRGBA(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 50 + 100), 77, a));
        }
    }
    return img;
}

// Every premultiplied value at every alpha: red runs from 0 to the row's
// alpha, green back down, blue at half; the rest of a row repeats the alpha.
RGBA EveryPremultipliedValue() {
    RGBA img(256, 256);
    for (int a = 0; a < 256; ++a) {
        for (int v = 0; v < 256; ++v) {
            const int r = std::min(v, a);
            img.Set(v, a, Color{static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(a - r),
                                static_cast<std::uint8_t>(r / 2), static_cast<std::uint8_t>(a)});
        }
    }
    return img;
}

TEST(RenderPNGEncode, DecodingGivesBackTheSamePixels) {
    struct Case {
        const char* name;
        RGBA img;
    };
    const Case cases[] = {
        {"1x1 opaque", Filled(Rect{{0, 0}, {1, 1}}, Color{9, 200, 31, 255})},
        {"1x1 clear", Filled(Rect{{0, 0}, {1, 1}}, Color{})},
        {"1x1 translucent", Filled(Rect{{0, 0}, {1, 1}}, NRGBA(200, 100, 50, 128))},
        {"3x5 mixed, bounds off the origin", Mixed()},
        {"every premultiplied value", EveryPremultipliedValue()},
    };
    for (const Case& c : cases) {
        const auto png = EncodePNG(c.img);
        ASSERT_TRUE(png) << c.name << ": " << png.error().Message();
        const auto back = DecodePNG(*png);
        ASSERT_TRUE(back) << c.name << ": " << back.error().Message();
        EXPECT_EQ(back->Bounds(), (Rect{{0, 0}, {c.img.Width(), c.img.Height()}})) << c.name;
        EXPECT_EQ(FirstDifference(*back, c.img), "") << c.name;
    }
}

// Colour above alpha is no premultiplied colour; it still encodes, and
// loads back at full strength.
TEST(RenderPNGEncode, ChannelAboveAlphaLoadsBackAsTheAlpha) {
    const auto png = EncodePNG(Filled(Rect{{0, 0}, {2, 1}}, Color{200, 10, 0, 100}));
    ASSERT_TRUE(png) << png.error().Message();
    const auto back = DecodePNG(*png);
    ASSERT_TRUE(back) << back.error().Message();
    EXPECT_EQ(back->At(1, 0), (Color{100, 10, 0, 100}));
}

TEST(RenderPNGEncode, WrittenFileHoldsTheEncodedBytes) {
    const RGBA img = Mixed();
    const std::string path = testsupport::OutputPath("png_encode_test.png");
    // A longer file there before is replaced, not overwritten in part.
    ASSERT_TRUE(fileutil::disk::WriteFile(path, std::vector<std::uint8_t>(10000, 'x')));
    const Status written = WritePNG(path, img);
    ASSERT_TRUE(written) << written.error().Message();
    const auto onDisk = fileutil::disk::ReadFile(path);
    ASSERT_TRUE(onDisk) << onDisk.error().Message();
    EXPECT_EQ(*onDisk, *EncodePNG(img));
}

TEST(RenderPNGEncode, FailuresAreErrorsNamingThePath) {
    const fs::path folder = testsupport::OutputPath("png_encode_missing");
    fs::remove_all(folder);
    struct Case {
        const char* name;
        std::string path;
        RGBA img;
        std::string want;
    };
    std::vector<Case> cases = {
        {"missing folder", (folder / "a.png").string(), RGBA(2, 2),
         "cannot write " + (folder / "a.png").string() + ": No such file or directory"},
        {"empty image", (folder.parent_path() / "empty.png").string(), RGBA(),
         "cannot write " + (folder.parent_path() / "empty.png").string() + ": png: cannot encode an empty image"},
    };
    // A device is never written to, so nothing waits on one or lands in it.
    if (fs::exists("/dev/full")) {
        cases.push_back({"a device", "/dev/full", RGBA(2, 2), "cannot write /dev/full: not a regular file"});
    }
    fs::remove(folder.parent_path() / "empty.png");
    for (const Case& c : cases) {
        const Status written = WritePNG(c.path, c.img);
        ASSERT_FALSE(written) << c.name;
        EXPECT_EQ(written.error().Message(), c.want) << c.name;
    }
    EXPECT_FALSE(fs::exists(folder.parent_path() / "empty.png")) << "a failed encoding leaves no file";
}

}  // namespace
}  // namespace zarn::render
