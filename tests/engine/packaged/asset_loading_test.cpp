// The game's assets through the engine's own loaders, with the bundle
// installed as the file hooks the way the program entry installs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assetgen/manifest.h"
#include "packaged/game_bundle.h"
#include "support/log_capture.h"
#include "winaudio/open.h"
#include "zarn/audio/cache.h"
#include "zarn/fileutil/fileutil.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/render/batchload.h"
#include "zarn/render/images.h"

namespace {

using zarn::testsupport::LogCapture;

// Routes the engine's file hooks and the audio hook to the bundle before each test and removes
// them afterwards. Image caches are cleared on both sides so that images loaded in one test cannot
// satisfy lookups in another.
class GameAssetLoading : public ::testing::Test {
protected:
    void SetUp() override {
        zarn::fileutil::SetBindataFn([](const std::string& p) { return packaged::Asset(p); });
        zarn::fileutil::SetBindataDir([](const std::string& p) { return packaged::AssetDir(p); });
        // The audio layer takes its bytes through AssetBytes rather than Asset.
        winaudio::SetBindataFn([](const std::string& p) { return packaged::AssetBytes(p); });
        zarn::render::ClearImageCaches();
    }
    void TearDown() override {
        zarn::render::ClearImageCaches();
        zarn::fileutil::ClearBindata();
        winaudio::SetBindataFn(nullptr);
    }
};

// The cache name of an image: its folder, a backslash, its file name.
std::string CacheName(std::string_view path) {
    // Only the first slash is replaced, so "16x32/goon_sheet.png" becomes "16x32\goon_sheet.png".
    // The path must contain a slash.
    std::string name(path);
    name[name.find('/')] = '\\';
    return name;
}

TEST_F(GameAssetLoading, EveryImageLoadsAndTwentyEightAreSheets) {
    // Captures error-level log output so the test can check it for "Unsupported" messages.
    LogCapture log(zarn::dlog::LogLevel::Error);
    // Loads the whole image folder at once before any single image is looked up.
    const auto loaded = zarn::render::BatchLoad(zarn::render::ImageDir());
    ASSERT_TRUE(loaded) << loaded.error().Message();
    int sheets = 0;
    for (const auto& entry : assetgen::Images()) {
        const std::string name = CacheName(entry.path);
        const auto image = zarn::render::LoadImage(zarn::render::ImageDir(), name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->Width(), entry.width) << name;
        EXPECT_EQ(image->Height(), entry.height) << name;
        // A non-empty result from GetSheet marks a sheet; 28 is the same count the image test
        // derives from frame sizes.
        if (!zarn::render::GetSheet(name).empty()) ++sheets;
    }
    EXPECT_EQ(sheets, 28);
    const auto goon = zarn::render::GetSheet("16x32\\goon_sheet.png");
    // The outer index is the column: 6 columns of 4 frames each, matching goon_sheet's 6 by 4
    // grid.
    ASSERT_EQ(goon.size(), 6u);
    EXPECT_EQ(goon[0].size(), 4u);
    EXPECT_FALSE(log.Contains("Unsupported")) << log.Text();
}

TEST_F(GameAssetLoading, EverySoundLoadsAndTheWorkFileIsReportedOnce) {
    LogCapture log(zarn::dlog::LogLevel::Error);
    // The folder path is built under the working directory and resolved through the bundle hooks
    // installed in SetUp.
    const auto loaded = zarn::audio::BatchLoad(zarn::fileutil::Wd() + "/assets/audio");
    ASSERT_TRUE(loaded) << loaded.error().Message();
    std::vector<std::string> names;
    for (const auto& sound : assetgen::Sounds()) names.emplace_back(sound.name);
    const auto sounds = zarn::audio::GetSounds(names);
    ASSERT_TRUE(sounds);
    EXPECT_EQ(sounds->size(), 40u);
    const std::string text = log.Text();
    // The work library is the only non-WAV file in the folder. The batch load must log it rather
    // than fail.
    const std::string line = "Unsupported file ending for batchLoad: sfx_work.bfxrlibrary";
    const auto first = text.find(line);
    ASSERT_NE(first, std::string::npos) << text;
    // Searches again from just past the first match, so a second copy of the line fails the test.
    EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "reported once";
    // No other "Unsupported" message may follow the first one.
    EXPECT_EQ(text.find("Unsupported", first + 1), std::string::npos) << text;
}

}  // namespace
