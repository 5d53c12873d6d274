#include "zarn/asset_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "printutil/printable.h"
#include "support/log_capture.h"
#include "support/wav_bytes.h"
#include "zarn/audio/cache.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/state.h"

namespace zarn {
namespace {

namespace fs = std::filesystem;

// The lines in order; false when one is missing or out of place.
bool InOrder(const std::string& text, std::initializer_list<const char*> lines) {
    std::size_t at = 0;
    for (const char* line : lines) {
        at = text.find(line, at);
        if (at == std::string::npos) return false;
    }
    return true;
}

class AssetLoader : public ::testing::Test {
protected:
    void SetUp() override {
        fileutil::ClearBindata();
        root = fs::temp_directory_path() / ("zarn_assets_" + std::to_string(::getpid()));
        fs::create_directories(root / "images" / "raw");
        fs::create_directories(root / "audio");
        fs::create_directories(root / "bad_images" / "no_frame_size");
    }
    void TearDown() override {
        audio::SetLateSounds({});
        fs::remove_all(root);
    }

    // Runs the loader and takes its signal as the loading scene would.
    std::string Load(const fs::path& images, const fs::path& audio, dlog::LogLevel level = dlog::LogLevel::Info) {
        testsupport::LogCapture log(level);
        std::thread loader([&] { loadAssets(images.string(), audio.string()); });
        EXPECT_EQ(startupLoadCh.Recv(), std::optional<bool>(true));
        loader.join();
        return log.Text();
    }

    void WriteSound(const std::string& name) {
        const auto bytes = testsupport::CanonicalWav(std::vector<std::uint8_t>(8, 3));
        std::ofstream(root / "audio" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path root;
};

TEST_F(AssetLoader, LoadsImagesThenSoundsAndSignalsTheLoadingScene) {
    WriteSound("loader_ok.wav");
    const std::string text = Load(root / "images", root / "audio");
    EXPECT_TRUE(InOrder(text, {"Loading Images", "Done Loading Images", "Loading Audio", "Done Loading Audio",
                               "Done Loading", "Startup load signal sent"}))
        << text;
    EXPECT_TRUE(audio::GetSounds({"loader_ok.wav"}));
}

// The late sounds are read after the loading scene has been told to hand
// over; the loader's task ends once they are cached.
TEST_F(AssetLoader, LateSoundsAreReadAfterTheSignal) {
    WriteSound("loader_first.wav");
    WriteSound("loader_song.wav");
    audio::SetLateSounds({"loader_song.wav"});
    const std::string text = Load(root / "images", root / "audio");
    EXPECT_TRUE(InOrder(text, {"Done Loading Audio", "Startup load signal sent", "Loading Late Audio",
                               "Done Loading Late Audio"}))
        << text;
    EXPECT_TRUE(audio::GetSounds({"loader_first.wav", "loader_song.wav"}));
}

// The game starts with what did load: an error skips the rest and still
// signals.
TEST_F(AssetLoader, AnImageErrorSkipsTheSoundsAndStillSignals) {
    // Sounds are read while the images load, but none is kept.
    WriteSound("loader_skipped.wav");
    const std::string text = Load(root / "bad_images", root / "audio");
    EXPECT_TRUE(InOrder(text, {"Loading Images", "Alias name not found", "Done Loading", "Startup load signal sent"}))
        << text;
    EXPECT_EQ(text.find("Loading Audio"), std::string::npos);
    EXPECT_FALSE(audio::GetSounds({"loader_skipped.wav"}));
}

// The folders are the configuration's and the names in them anybody's:
// every line the loading writes about them quotes them printable.
TEST_F(AssetLoader, FoldersAndNamesAreLoggedPrintable) {
    const std::string odd = "\x1b[2J\x07\xff";
    std::ofstream(root / "images" / "raw" / (odd + ".txt")) << "x";
    fs::create_directories(root / "odd_audio");
    std::ofstream(root / "odd_audio" / (odd + ".ogg")) << "x";
    std::ofstream(root / "odd_audio" / (odd + ".wav")) << "no sound";
    struct Case {
        const char* name;
        fs::path images;
        fs::path audio;
    };
    const Case cases[] = {
        {"folders that are missing", root / (odd + "images"), root / (odd + "audio")},
        {"names in the folders", root / "images", root / "odd_audio"},
    };
    for (const Case& c : cases) {
        const std::string text = Load(c.images, c.audio, dlog::LogLevel::Verbose);
        EXPECT_NE(text.find(printutil::Printable(odd)), std::string::npos) << c.name << ":\n" << printutil::Printable(text);
        EXPECT_TRUE(std::ranges::all_of(text, [](unsigned char b) { return b == '\n' || (b >= 0x20 && b < 0x7f); }))
            << c.name << ":\n" << printutil::Printable(text);
    }
}

}  // namespace
}  // namespace zarn
