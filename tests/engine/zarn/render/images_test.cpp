/*
 * Tests image and sheet loading through a FakeBundle in place of the asset bundle: caching by name
 * exactly as written, one bundle read per cached name, failed loads and cuts that store nothing,
 * error messages with printable names, fatal sprite loads, and sheet cutting with padding. The
 * fixture clears the image caches before and after each test, so no test sees another's cached
 * pixels, and holds the bundle as a member so its hooks last for the whole test. FramedPNG draws
 * pictures in which each frame has a known colour, and Frame predicts that colour from the frame's
 * column and row.
 */
#include "zarn/render/images.h"

#include <gtest/gtest.h>

#include "printutil/printable.h"
#include "zarn/render/fake_bundle.h"
#include "zarn/render/png_encode.h"
#include "zarn/render/solid_png.h"

namespace zarn::render {
namespace {

using testing::FakeBundle;
using testing::SolidPNG;

// A w x h picture whose frames of fw x fh with padding pad each hold one
// colour: red = column * 10, green = row * 10; the padding is transparent.
std::vector<std::uint8_t> FramedPNG(int w, int h, int fw, int fh, int pad) {
    RGBA img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // With fw 16 and pad 1, x 16 is padding (16 % 17 = 16, not below 16), and x 17 starts
            // column 1 with red 10.
            const bool gap = x % (fw + pad) >= fw || y % (fh + pad) >= fh;
            const auto col = static_cast<std::uint8_t>(x / (fw + pad) * 10);
            const auto row = static_cast<std::uint8_t>(y / (fh + pad) * 10);
            // Padding pixels are never set.
            if (!gap) img.Set(x, y, Color{col, row, 0, 255});
        }
    }
    return EncodePNG(img).value();
}

// Same colour rule as FramedPNG, so tests can say which frame a cell was cut from.
Color Frame(int column, int row) {
    return Color{static_cast<std::uint8_t>(column * 10), static_cast<std::uint8_t>(row * 10), 0, 255};
}

class RenderImages : public ::testing::Test {
protected:
    void SetUp() override { ClearImageCaches(); }
    void TearDown() override { ClearImageCaches(); }

    FakeBundle bundle;
};

TEST_F(RenderImages, LoadsOnceAndSharesTheCachedPixels) {
    bundle.Add("assets/images/16x32/a.png", SolidPNG(2, 3, 9, 8, 7));
    // The backslash name reaches the bundle as "assets/images/16x32/a.png", the path checked
    // below.
    auto first = LoadImage(ImageDir(), "16x32\\a.png");
    ASSERT_TRUE(first) << first.error().Message();
    auto again = LoadImage(ImageDir(), "16x32\\a.png");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->SharesPixels(*first));
    // The second load came from the cache: the bundle was asked only once.
    EXPECT_EQ(bundle.Asked("assets/images/16x32/a.png"), 1);

    // LoadSprite reads through the same cache and places the sprite at x 0 and layer 0, with the
    // image's 2 by 3 dims.
    auto sprite = LoadSprite("16x32\\a.png");
    EXPECT_TRUE(sprite->GetRGBA()->SharesPixels(*first));
    EXPECT_EQ(sprite->GetX(), 0);
    EXPECT_EQ(sprite->GetLayer(), 0);
    EXPECT_EQ(sprite->GetDims(), (Dims{2, 3}));
}

TEST_F(RenderImages, NamesAreKeysAsWritten) {
    bundle.Add("assets/images/16x32/a.png", SolidPNG(1, 1, 1, 1, 1));
    ASSERT_TRUE(LoadImage(ImageDir(), "16x32\\a.png"));
    auto slashed = LoadImage(ImageDir(), "16x32/a.png");
    ASSERT_TRUE(slashed);
    // Slash and backslash spellings reach the same bundle file but are different cache keys, so
    // the file is read twice and the pixels are not shared.
    EXPECT_EQ(bundle.Asked("assets/images/16x32/a.png"), 2);
    EXPECT_FALSE(slashed->SharesPixels(*LoadImage(ImageDir(), "16x32\\a.png")));
}

TEST_F(RenderImages, AFailedLoadStoresNothing) {
    auto missing = LoadImage(ImageDir(), "none.png");
    ASSERT_FALSE(missing);
    bundle.Add("assets/images/bad.png", std::string("not a picture at all"));
    auto bad = LoadImage(ImageDir(), "bad.png");
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().Message().find("bad.png"), std::string::npos) << bad.error().Message();
    bundle.Add("assets/images/bad.png", SolidPNG(1, 1, 1, 1, 1));
    // The name loads once the bundle holds a good picture, so neither the missing nor the
    // undecodable attempt was cached.
    EXPECT_TRUE(LoadImage(ImageDir(), "bad.png"));
}

// A name from a folder's listing is quoted printable, in the path that
// reached the disk or the bundle.
TEST_F(RenderImages, AnUndecodableImageIsNamedPrintable) {
    bundle.Add("assets/images/16x32/\x1b[2J\xff.png", std::string("not a picture at all"));
    const auto bad = LoadImage(ImageDir(), "16x32\\\x1b[2J\xff.png");
    ASSERT_FALSE(bad);
    // The message ends with the path as it reached the bundle, the backslash turned to a slash,
    // with unprintable bytes written out in escaped form.
    EXPECT_TRUE(bad.error().Message().ends_with(": " + ImageDir() + "/16x32/\\x1b[2J\\xff.png"))
        << printutil::Printable(bad.error().Message());
}

TEST_F(RenderImages, AnUndecodableImageIsFatal) {
    // The threadsafe style runs the death statement in a freshly started copy of the test binary
    // rather than forking the current process, which may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    bundle.Add("assets/images/bad.png", std::string("not a picture at all"));
    // The process exits with code 1 after logging one line: a date and time, then the PNG error
    // naming the file.
    EXPECT_EXIT(LoadSprite("bad.png"), ::testing::ExitedWithCode(1),
                "^[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9:]{8} png: not a PNG file: .*bad.png\n$");
}

TEST_F(RenderImages, SheetCutTable) {
    struct Case {
        int W, H, w, h, pad;
        int columns, rows;  // 0 when the cut does not fit
    };
    const Case cases[] = {
        {64, 288, 16, 32, 0, 4, 9},
        {96, 128, 16, 32, 0, 6, 4},
        {16, 32, 16, 32, 0, 1, 1},
        {40, 16, 16, 16, 0, 2, 1},  // the last 8 columns are not cut
        {50, 16, 16, 16, 1, 3, 1},  // cells at 0, 17 and 34
        {33, 16, 16, 16, 1, 2, 1},
        {50, 16, 16, 16, 2, 0, 0},  // the leftover is not the gaps
        {15, 16, 16, 16, 0, 0, 0},  // narrower than one frame
        {16, 16, 0, 16, 0, 0, 0},
        {16, 16, 16, 0, 0, 0, 0},
        {16, 16, -16, 16, 0, 0, 0},
    };
    // A sheet is indexed by column, then row; a cut that does not fit is an error, never a partial
    // sheet.
    for (const Case& c : cases) {
        auto sheet = CutSheet(RGBA(c.W, c.H), c.w, c.h, c.pad);
        const std::string label = std::to_string(c.W) + "x" + std::to_string(c.H) + " by " + std::to_string(c.w) +
                                  "x" + std::to_string(c.h) + " pad " + std::to_string(c.pad);
        if (c.columns == 0) {
            ASSERT_FALSE(sheet) << label;
            EXPECT_EQ(sheet.error().Message(), "Bad dimensions given to load sheet");
            continue;
        }
        ASSERT_TRUE(sheet) << label;
        ASSERT_EQ(static_cast<int>(sheet->size()), c.columns) << label;
        for (const auto& column : *sheet) {
            ASSERT_EQ(static_cast<int>(column.size()), c.rows) << label;
            // Every cell is exactly w by h, starting at the origin.
            for (const RGBA& cell : column) EXPECT_EQ(cell.Bounds(), (Rect{{0, 0}, {c.w, c.h}})) << label;
        }
    }
}

TEST_F(RenderImages, CellsComeFromTheirFramesWithPadding) {
    // A 50 by 33 picture with 16 by 16 frames and padding 1 gives columns at x 0, 17 and 34 and
    // rows at y 0 and 17.
    bundle.Add("assets/images/padded.png", FramedPNG(50, 33, 16, 16, 1));
    auto sheet = LoadSheet(ImageDir(), "padded.png", 16, 16, 1);
    ASSERT_TRUE(sheet) << sheet.error().Message();
    ASSERT_EQ(sheet->size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ((*sheet)[i].size(), 2u);
        for (int j = 0; j < 2; ++j) {
            const RGBA& cell = (*sheet)[i][j];
            EXPECT_EQ(cell.At(0, 0), Frame(i, j));
            // Both opposite corners carry the frame's colour, so no cell overlaps the padding.
            EXPECT_EQ(cell.At(15, 15), Frame(i, j));
        }
    }
    // A cut reaching past the picture comes out transparent there.
    const RGBA part = subImage(*LoadImage(ImageDir(), "padded.png"), 40, 30, 16, 16);
    // The cut at (40,30) begins in frame column 40/17 = 2, row 30/17 = 1; the picture ends at x 49
    // and y 32, so (10,0) and (0,3) lie outside it.
    EXPECT_EQ(part.At(0, 0), Frame(2, 1));
    EXPECT_EQ(part.At(10, 0), Color{});
    EXPECT_EQ(part.At(0, 3), Color{});
}

TEST_F(RenderImages, SheetsAreCachedByNameAlone) {
    bundle.Add("assets/images/strip.png", FramedPNG(64, 16, 16, 16, 0));
    auto first = LoadSheet(ImageDir(), "strip.png", 16, 16, 0);
    ASSERT_TRUE(first);
    // The cache is keyed by name only: the 32-wide request returns the cached 16-wide cut, 4
    // columns sharing pixels with the first.
    auto second = LoadSheet(ImageDir(), "strip.png", 32, 16, 0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->size(), 4u);
    EXPECT_TRUE((*second)[3][0].SharesPixels((*first)[3][0]));

    // GetSheet returns the cached cut as sprites, in the same column and row order.
    auto grid = GetSheet("strip.png");
    ASSERT_EQ(grid.size(), 4u);
    ASSERT_EQ(grid[2].size(), 1u);
    EXPECT_TRUE(grid[2][0]->GetRGBA()->SharesPixels((*first)[2][0]));
    EXPECT_EQ(grid[2][0]->GetRGBA()->At(0, 0), Frame(2, 0));

    auto frame = ParseSubSprite("strip.png", 1, 0, 16, 16, 0);
    ASSERT_FALSE(frame->IsNil());
    EXPECT_EQ(frame->GetRGBA()->At(5, 5), Frame(1, 0));
    // Column 4 of a 4-column sheet and row -1 are out of range and yield a nil sprite.
    EXPECT_TRUE(ParseSubSprite("strip.png", 4, 0, 16, 16, 0)->IsNil());
    EXPECT_TRUE(ParseSubSprite("strip.png", 0, -1, 16, 16, 0)->IsNil());
}

TEST_F(RenderImages, AFailedCutStoresNothing) {
    bundle.Add("assets/images/odd.png", FramedPNG(20, 16, 16, 16, 0));
    auto bad = LoadSheet(ImageDir(), "odd.png", 0, 16, 0);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().Message(), "Bad dimensions given to load sheet");
    // The failed cut stored no sheet, so GetSheet is empty and ParseSubSprite yields nil.
    EXPECT_TRUE(GetSheet("odd.png").empty());
    EXPECT_TRUE(ParseSubSprite("odd.png", 0, 0, 0, 0, 0)->IsNil());
    // The image itself was loaded and a good cut still works.
    auto good = LoadSheet(ImageDir(), "odd.png", 16, 16, 0);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->size(), 1u);
    // Both LoadSheet calls read the image only once: it was cached even though the first cut
    // failed.
    EXPECT_EQ(bundle.Asked("assets/images/odd.png"), 1);
}

}  // namespace
}  // namespace zarn::render
