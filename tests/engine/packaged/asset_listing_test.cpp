// The game's embedded asset tree: which files and folders it holds, as the
// engine's loaders list them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assetgen/manifest.h"
#include "packaged/game_bundle.h"

namespace {

using Names = std::vector<std::string>;

// Lists one bundle folder. A missing folder fails the current test and returns an empty list.
// Names are sorted so that comparisons and binary_search do not depend on the bundle's order.
Names Listing(const std::string& folder) {
    auto names = packaged::AssetDir(folder);
    EXPECT_TRUE(names) << folder;
    if (!names) return {};
    std::sort(names->begin(), names->end());
    return *names;
}

// Builds every key the bundle must hold from the manifest. That is the alias table, the font, the
// work library, and each image, sound and song under its own folder.
std::set<std::string> ExpectedKeys() {
    std::set<std::string> keys = {"assets/images/alias.json", "assets/" + std::string(assetgen::kFontPath),
                                  "assets/audio/" + std::string(assetgen::kWorkLibrary)};
    for (const auto& image : assetgen::Images()) keys.insert("assets/images/" + std::string(image.path));
    for (const auto& sound : assetgen::Sounds()) keys.insert("assets/audio/" + std::string(sound.name));
    for (const auto& song : assetgen::Songs()) keys.insert("assets/audio/music/" + std::string(song.name));
    return keys;
}

TEST(GameAssets, HoldExactlyTheListedFiles) {
    std::set<std::string> keys;
    // The keys go into a set so the comparison with ExpectedKeys ignores the bundle's order.
    for (const auto& file : packaged::GameBundle().Files()) keys.insert(file.key);
    // 180 = 128 images + 40 sounds + 9 songs + the alias table, font and work library.
    EXPECT_EQ(keys.size(), 180u);
    EXPECT_EQ(keys, ExpectedKeys());
}

TEST(GameAssets, TopFoldersListAsTheLoadersExpect) {
    // The empty string lists the root of the tree.
    EXPECT_EQ(Listing(""), Names{"assets"});
    EXPECT_EQ(Listing("assets"), (Names{"audio", "font", "images"}));
    EXPECT_EQ(Listing("assets/font"), Names{"luxisr.ttf"});

    // Backslash separators are accepted in folder names as well as slashes.
    const Names audio = Listing("assets\\audio");
    // The 42 entries are 40 WAV files, the music folder and the work library.
    EXPECT_EQ(audio.size(), 42u);
    EXPECT_EQ(std::count_if(audio.begin(), audio.end(), [](const std::string& n) { return n.ends_with(".wav"); }), 40);
    EXPECT_TRUE(std::binary_search(audio.begin(), audio.end(), "music"));
    EXPECT_TRUE(std::binary_search(audio.begin(), audio.end(), "sfx_work.bfxrlibrary"));
    EXPECT_EQ(Listing("assets/audio/music").size(), 9u);

    // The image loader tells files from folders by a dot alone.
    const Names images = Listing("assets/images");
    // The 16 entries are the 15 image folders counted in ImageFoldersHoldTheirCounts plus
    // alias.json.
    EXPECT_EQ(images.size(), 16u);
    Names dotted;
    std::copy_if(images.begin(), images.end(), std::back_inserter(dotted),
                 [](const std::string& n) { return n.find('.') != std::string::npos; });
    // No folder name may contain a dot, and alias.json must be the only file at this level.
    EXPECT_EQ(dotted, Names{"alias.json"});
}

TEST(GameAssets, ImageFoldersHoldTheirCounts) {
    const std::map<std::string, std::size_t> counts = {
        {"128x16", 1}, {"128x32", 1}, {"128x64", 2}, {"16x16", 34}, {"16x32", 11},
        {"16x8", 1},   {"32x16", 2},  {"32x32", 16}, {"32x64", 2},  {"64x32", 2},
        {"64x64", 17}, {"8x16", 2},   {"8x8", 6},    {"raw", 14},   {"tiles", 17}};
    std::size_t total = 0;
    for (const auto& [folder, count] : counts) {
        const Names names = Listing("assets/images/" + folder);
        EXPECT_EQ(names.size(), count) << folder;
        for (const auto& name : names) EXPECT_TRUE(name.ends_with(".png")) << folder << "/" << name;
        total += names.size();
    }
    // The fifteen folder counts add up to the 128 images in the manifest.
    EXPECT_EQ(total, 128u);
}

TEST(GameAssets, KeysKeepBlanksAndCapitals) {
    // Spaces and mixed case survive in keys, and lookup is case-sensitive, so the lower-case
    // spelling two lines down misses.
    EXPECT_TRUE(packaged::Asset("assets\\images\\tiles\\crawl_forest_wall tiles.png"));
    EXPECT_TRUE(packaged::Asset("assets/images/raw/p_Larmlower.png"));
    EXPECT_FALSE(packaged::Asset("assets/images/raw/p_larmlower.png"));
    EXPECT_TRUE(packaged::Asset("assets/audio/music/alert back.ceol"));
    const auto goon = packaged::Asset("assets/images/16x32/goon_sheet.png");
    ASSERT_TRUE(goon);
    // The same file is found with backslashes or with mixed separators, and its bytes are
    // identical.
    EXPECT_EQ(*packaged::Asset("assets\\images\\16x32\\goon_sheet.png"), *goon);
    EXPECT_EQ(*packaged::Asset("assets/images\\16x32/goon_sheet.png"), *goon);
}

TEST(GameAssets, AliasTableIsByteExact) {
    const auto alias = packaged::Asset("assets/images/alias.json");
    ASSERT_TRUE(alias);
    // The table must keep its CR LF line ends and its tab indent byte for byte.
    EXPECT_EQ(std::string(alias->begin(), alias->end()), "{\r\n\t\"tiles\":\"16\"\r\n}");
}

}  // namespace
