// Every picture of the embedded asset tree decodes to the size, colour type
// and frame grid the game relies on.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assetgen/manifest.h"
#include "packaged/game_bundle.h"
#include "support/asset_files.h"

namespace {

using Decoded = zarn::testsupport::DecodedImage;

// Takes a full bundle key such as "assets/images/16x32/goon_sheet.png" and returns the decoded
// width, height, colour type and alpha access that the tests below read.
Decoded Decode(const std::string& key) { return zarn::testsupport::DecodeAssetImage(key); }

// Returns the text before the first slash, so "16x32/goon_sheet.png" gives "16x32". A path with no
// slash makes find return npos, and substr then keeps the whole string.
std::string Folder(std::string_view path) { return std::string(path.substr(0, path.find('/'))); }

TEST(GameImages, DecodeToTheirSizesColourTypesAndFrames) {
    // Only these four manifest paths may decode as RGB without alpha; every other image must be
    // RGBA.
    const std::set<std::string> rgb = {"32x16/test.png", "raw/wood_junk.png", "tiles/tile1.png", "tiles/tile2.png"};
    // Counts, per folder, the images that are larger than one frame in either direction, meaning
    // sheets of several frames.
    std::map<std::string, int> sheets;
    for (const auto& entry : assetgen::Images()) {
        const std::string path(entry.path);
        // Manifest paths are relative to assets/images, so the prefix is added to make a bundle
        // key.
        const Decoded d = Decode("assets/images/" + path);
        EXPECT_EQ(d.width, entry.width) << path;
        EXPECT_EQ(d.height, entry.height) << path;
        EXPECT_EQ(d.colourType, rgb.contains(path) ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA) << path;
        // The frame size comes from the folder name alone; a zero width marks a folder with no
        // frame grid.
        const assetgen::FrameSize frame = assetgen::FolderFrame(Folder(path));
        if (frame.width == 0) continue;  // "raw": whole images
        // Stops the whole test if an image failed to decode, before its sizes are checked against
        // the grid.
        ASSERT_GT(d.width, 0) << path;
        // Both sides must be whole multiples of the frame. For example, goon_sheet in 16x32 is 96
        // by 128, which is 6 by 4 frames.
        EXPECT_EQ(d.width % frame.width, 0) << path;
        EXPECT_EQ(d.height % frame.height, 0) << path;
        EXPECT_GE(d.width, frame.width) << path;
        EXPECT_GE(d.height, frame.height) << path;
        // An image exactly one frame in size is not a sheet; one larger in either axis counts once
        // for its folder.
        if (d.width > frame.width || d.height > frame.height) ++sheets[Folder(path)];
    }
    // Only folders that gained a count appear here, because the map gets a key only through the
    // increment above.
    const std::map<std::string, int> expected = {{"128x64", 1}, {"16x16", 1}, {"16x32", 7}, {"16x8", 1},
                                                 {"32x16", 1},  {"32x32", 1}, {"32x64", 1}, {"8x16", 1},
                                                 {"8x8", 1},    {"tiles", 13}};
    EXPECT_EQ(sheets, expected);
    int total = 0;
    for (const auto& [folder, n] : sheets) total += n;
    // The folder counts add up to 1+1+7+1+1+1+1+1+1+13 = 28. This matches the number of sheets the
    // loader test expects from GetSheet.
    EXPECT_EQ(total, 28);
}

TEST(GameImages, CharacterSheetsHaveTheirGrids) {
    // Each sheet is listed with the number of frame columns and rows it must split into.
    const struct {
        const char* key;
        int cols, rows;
    } cases[] = {
        {"assets/images/16x32/goon_sheet.png", 6, 4},
        {"assets/images/16x32/player_sheet.png", 4, 9},
        {"assets/images/32x16/player_crawl.png", 1, 5},
        {"assets/images/32x32/loading.png", 8, 1},
        {"assets/images/tiles/newwall.png", 4, 4},
        {"assets/images/tiles/forestwall.png", 4, 4},
    };
    for (const auto& c : cases) {
        const Decoded d = Decode(c.key);
        // Strips the "assets/images/" prefix so that Folder sees the frame-size folder name.
        const std::string path = std::string(c.key).substr(std::string("assets/images/").size());
        const assetgen::FrameSize frame = assetgen::FolderFrame(Folder(path));
        // Integer division is exact here because the first test checks that each dimension divides
        // by the frame.
        EXPECT_EQ(d.width / frame.width, c.cols) << c.key;
        EXPECT_EQ(d.height / frame.height, c.rows) << c.key;
        // Every cell holds a drawing.
        for (int row = 0; row < c.rows; ++row) {
            for (int col = 0; col < c.cols; ++col) {
                // Counts the pixels in one cell that have any alpha; more than 8 of them means the
                // cell is not blank.
                int opaque = 0;
                for (int y = 0; y < frame.height; ++y) {
                    // Cell pixels start at column times frame width, so column 2 of a 16-wide
                    // frame begins at x 32.
                    for (int x = 0; x < frame.width; ++x) opaque += d.Alpha(col * frame.width + x, row * frame.height + y) > 0;
                }
                EXPECT_GT(opaque, 8) << c.key << " cell (" << col << ", " << row << ")";
            }
        }
    }
}

// Frames the game draws under another picture must show through it.
TEST(GameImages, WindowsThatOthersDrawUnderAreClear) {
    // Each window is a rectangle in image pixels: its left, top, width and height.
    const struct {
        const char* key;
        int x, y, w, h;
    } windows[] = {
        {"assets/images/128x16/health_bar.png", 4, 6, 117, 8},     // health fill
        {"assets/images/128x16/health_bar.png", 13, 1, 51, 3},     // left charge bar
        {"assets/images/128x16/health_bar.png", 68, 1, 51, 3},     // right charge bar
        {"assets/images/128x32/level_terminal.png", 20, 1, 87, 12},  // screen boxes and ticker
        {"assets/images/32x32/boss_terminal.png", 6, 4, 16, 8},     // animated screen
    };
    for (const auto& w : windows) {
        const Decoded d = Decode(w.key);
        ASSERT_GT(d.width, 0);
        int covered = 0;
        // Every pixel inside the rectangle must have zero alpha.
        for (int y = w.y; y < w.y + w.h; ++y) {
            for (int x = w.x; x < w.x + w.w; ++x) covered += d.Alpha(x, y) != 0;
        }
        EXPECT_EQ(covered, 0) << w.key << " window at (" << w.x << ", " << w.y << ")";
        // The pixel just left of and below the window, at (x-1, y+h), must be drawn. For the
        // health fill that pixel is (3, 14).
        EXPECT_NE(d.Alpha(w.x - 1, w.y + w.h), 0) << w.key << ": the frame around the window";
    }
}

}  // namespace
