/*
 * Tests batch loading of images from a fake bundle. Each folder under the image root gives a frame
 * size, either through its own name or through an entry in alias.json. Images are then cut into
 * sheets of that size or, for "raw" folders and one-frame images, kept whole. ErrorLines captures
 * the console log so the tests can check which problems are only logged and which stop BatchLoad.
 * FakeBundle's Asked counts show which files were read and that later lookups by name come from
 * the cache.
 */
#include "zarn/render/batchload.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "zarn/dlog/dlog.h"
#include "zarn/render/fake_bundle.h"
#include "zarn/render/images.h"
#include "zarn/render/solid_png.h"

namespace zarn::render {
namespace {

using testing::FakeBundle;
using testing::SolidPNG;

// Tests add their files under this root and load from Folder(), so they rely on ImageDir naming
// this same root.
const std::string kRoot = "assets/images";

// While alive, collects every console log line in place of the previous writer and restores that
// writer when destroyed; Has searches the lines for a substring.
class ErrorLines {
public:
    ErrorLines() {
        previous_ = dlog::SetConsoleWriter([this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~ErrorLines() { dlog::SetConsoleWriter(previous_); }
    bool Has(std::string_view text) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const auto& l) { return l.find(text) != l.npos; });
    }

private:
    dlog::ConsoleWriter previous_;
    std::vector<std::string> lines_;
};

class RenderBatchLoad : public ::testing::Test {
protected:
    // Caches are emptied before and after each test so that loads and Asked counts do not carry
    // over between tests.
    void SetUp() override { ClearImageCaches(); }
    void TearDown() override { ClearImageCaches(); }

    // Loads nothing new: true when name is already cached.
    bool Cached(const std::string& name) { return bundle.Asked(kRoot + "/" + SlashedName(name)) > 0; }
    // Cache keys use backslashes, so for example "16x32\\crate.png" becomes "16x32/crate.png" to
    // match the bundle path.
    static std::string SlashedName(std::string name) {
        std::replace(name.begin(), name.end(), '\\', '/');
        return name;
    }
    static std::string Folder() { return ImageDir(); }

    FakeBundle bundle;
};

TEST(RenderFrameSize, FolderNames) {
    using Size = std::optional<std::pair<int, int>>;
    // Names that give a size: "raw" gives (0, 0), "WxH" gives (W, H), and a single N gives (N, N).
    EXPECT_EQ(FrameSizeOfName("raw"), (Size{{0, 0}}));
    EXPECT_EQ(FrameSizeOfName("16x32"), (Size{{16, 32}}));
    EXPECT_EQ(FrameSizeOfName("16"), (Size{{16, 16}}));
    // Anything else gives nothing: letters, a side missing, a third part, a sign, a trailing
    // space, uppercase RAW, and a number too large for an int.
    for (const char* other : {"tiles", "16x", "x16", "16x32x2", "-16", "16 ", "", "99999999999", "RAW"}) {
        EXPECT_EQ(FrameSizeOfName(other), std::nullopt) << other;
    }
}

TEST_F(RenderBatchLoad, LoadsEveryFolderByItsFrameSize) {
    // The "tiles" folder has no size in its name; the alias gives it 16 × 16 frames.
    bundle.Add(kRoot + "/alias.json", std::string(R"({"tiles": "16"})"));
    // 96 × 128 in 16 × 32 frames gives 6 columns and 4 rows; the next image, 64 × 288, gives 4
    // columns and 9 rows.
    bundle.Add(kRoot + "/16x32/goon_sheet.png", SolidPNG(96, 128, 1, 2, 3));
    bundle.Add(kRoot + "/16x32/player_sheet.png", SolidPNG(64, 288, 1, 2, 3));
    bundle.Add(kRoot + "/16x32/crate.png", SolidPNG(16, 32, 1, 2, 3));
    // Files with other endings are only logged, and loading still succeeds.
    bundle.Add(kRoot + "/16x32/notes.txt", std::string("not an image"));
    bundle.Add(kRoot + "/16x32/a.b", std::string("short"));
    bundle.Add(kRoot + "/raw/title.png", SolidPNG(50, 7, 1, 2, 3));
    // 40 / 16 gives 2 whole columns; the 8 leftover pixels make no frame.
    bundle.Add(kRoot + "/tiles/floor.png", SolidPNG(40, 16, 1, 2, 3));
    bundle.Add(kRoot + "/8/dots.png", SolidPNG(16, 8, 1, 2, 3));
    // Sits one level too deep; the check at the end shows it is never read.
    bundle.Add(kRoot + "/8/deeper/skipped.png", SolidPNG(8, 8, 1, 2, 3));
    ErrorLines errors;

    const Status loaded = BatchLoad(Folder());
    ASSERT_TRUE(loaded) << loaded.error().Message();

    // Keys are folder, backslash, file name; the bundle was asked with slashes.
    EXPECT_EQ(bundle.Asked(kRoot + "/16x32/goon_sheet.png"), 1);
    struct Sheet {
        const char* name;
        std::size_t columns, rows;
    };
    // A sheet is indexed by column and then by row, so size() is the number of columns and
    // [0].size() the number of rows.
    for (const Sheet& s : {Sheet{"16x32\\goon_sheet.png", 6, 4}, Sheet{"16x32\\player_sheet.png", 4, 9},
                           Sheet{"tiles\\floor.png", 2, 1}, Sheet{"8\\dots.png", 2, 1}}) {
        auto grid = GetSheet(s.name);
        ASSERT_EQ(grid.size(), s.columns) << s.name;
        EXPECT_EQ(grid[0].size(), s.rows) << s.name;
    }
    // One-frame images and raw ones stay whole and are no sheets.
    for (const char* whole : {"16x32\\crate.png", "raw\\title.png"}) {
        EXPECT_TRUE(GetSheet(whole).empty()) << whole;
        EXPECT_TRUE(LoadImage(Folder(), whole)) << whole;
        EXPECT_TRUE(Cached(whole)) << whole;
    }
    EXPECT_EQ(bundle.Asked(kRoot + "/raw/title.png"), 1) << "loads by name come from the cache";
    EXPECT_TRUE(errors.Has("Unsupported file ending for batchLoad: notes.txt"));
    EXPECT_TRUE(errors.Has("Unsupported file ending for batchLoad: a.b"));
    EXPECT_EQ(bundle.Asked(kRoot + "/8/deeper/skipped.png"), 0);
}

TEST_F(RenderBatchLoad, StopsAtTheFirstFolderWithoutAFrameSize) {
    struct Case {
        std::string name;
        std::string aliases;
        std::string folder;  // sorted before "zz", which must then not load
        std::vector<std::uint8_t> image;
        std::string error;
    };
    // Folders that fail: no alias entry, no alias file at all, an alias value that is not a size,
    // an alias to "raw" (which only works as a folder name), and an image 16 pixels wide under 32
    // × 32 frames.
    const Case cases[] = {
        {"missing alias", R"({"tiles": "16"})", "props", SolidPNG(16, 16, 1, 1, 1),
         "Alias name not found in alias file."},
        {"no alias file", "", "props", SolidPNG(16, 16, 1, 1, 1), "Alias name not found in alias file."},
        {"alias not a size", R"({"props": "big"})", "props", SolidPNG(16, 16, 1, 1, 1),
         "Alias value not parseable as a frame width and height pair."},
        {"alias to raw", R"({"props": "raw"})", "props", SolidPNG(16, 16, 1, 1, 1),
         "Alias value not parseable as a frame width and height pair."},
        {"image smaller than a frame", "{}", "32x32", SolidPNG(16, 40, 1, 1, 1),
         "File in folder is too small for these folder dimensions"},
    };
    for (const Case& c : cases) {
        ClearImageCaches();
        FakeBundle local;
        // An empty aliases string means no alias.json is added at all.
        if (!c.aliases.empty()) local.Add(kRoot + "/alias.json", c.aliases);
        local.Add(kRoot + "/" + c.folder + "/x.png", c.image);
        local.Add(kRoot + "/zz/later.png", SolidPNG(4, 4, 1, 1, 1));
        ErrorLines errors;
        const Status loaded = BatchLoad(Folder());
        ASSERT_FALSE(loaded) << c.name;
        EXPECT_EQ(loaded.error().Message(), c.error) << c.name;
        // "zz" sorts after the failing folder and is never read, so loading stops at the first
        // failure.
        EXPECT_EQ(local.Asked(kRoot + "/zz/later.png"), 0) << c.name;
    }
}

TEST_F(RenderBatchLoad, UnparseableAliasFileIsLoggedAndLoadingGoesOn) {
    struct Case {
        std::string text;
        bool tilesLoads;  // "tiles" has a usable alias in what decoded
    };
    // None of the three decodes cleanly: the first is not JSON, the second is an array, and in the
    // third "other" maps to a number. Only the third still gives "tiles" its size.
    const Case cases[] = {
        {"{not json", false},
        {R"(["16"])", false},
        {R"({"tiles": "16", "other": 16})", true},
    };
    for (const Case& c : cases) {
        ClearImageCaches();
        FakeBundle local;
        local.Add(kRoot + "/alias.json", c.text);
        local.Add(kRoot + "/16/a.png", SolidPNG(32, 16, 1, 1, 1));
        local.Add(kRoot + "/tiles/t.png", SolidPNG(16, 16, 1, 1, 1));
        ErrorLines errors;
        const Status loaded = BatchLoad(Folder());
        EXPECT_TRUE(errors.Has("Alias file unparseable: ")) << c.text;
        // The "16" folder needs no alias, so it is read in every case.
        EXPECT_EQ(local.Asked(kRoot + "/16/a.png"), 1) << c.text;
        // Without a usable alias, "tiles" fails, so BatchLoad returns an error and t.png is never
        // read.
        EXPECT_EQ(loaded.has_value(), c.tilesLoads) << c.text;
        EXPECT_EQ(local.Asked(kRoot + "/tiles/t.png"), c.tilesLoads ? 1 : 0) << c.text;
    }
}

TEST_F(RenderBatchLoad, AMissingFolderLoadsNothing) {
    // A folder that does not exist is not an error.
    EXPECT_TRUE(BatchLoad(Folder() + "/nowhere"));
}

}  // namespace
}  // namespace zarn::render
