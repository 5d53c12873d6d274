/*
 * Tests the sound cache, which maps names to loaded sounds. BatchLoad and StartBatchLoad read a
 * directory's .wav files, LoadWav and StoreWav add single names, GetSounds looks names up, and
 * PlayWav plays a cached sound through a Font. A batch reads its ordinary files first
 * (FinishFirst) and only then the names given to SetLateSounds (LoadLate). Lookups of a late name
 * a batch has listed wait until it is read or the batch ends. Each test gives its files a prefix
 * of its own, so cache entries from one test cannot answer another's lookups.
 */
#include "zarn/audio/cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "support/log_capture.h"
#include "support/recording_sound.h"
#include "support/wav_bytes.h"
#include "winaudio/dsbuffer.h"
#include "zarn/audio/font.h"

namespace zarn::audio {
namespace {

namespace fs = std::filesystem;
using testsupport::LogCapture;

// Gives each test its own directory and clears the late-sound list afterwards.
class CacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep concurrent runs and tests from sharing files.
        dir_ = fs::temp_directory_path() /
               ("zarn_audio_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // Clears the late names so a later batch does not treat them as late.
        SetLateSounds({});
        fs::remove_all(dir_);
    }
    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
    }
    std::string Dir() const { return dir_.generic_string(); }

    fs::path dir_;
};

// Any case of .wav loads, other endings are logged as unsupported (including "wa", which is
// shorter than the ending), and a directory named like a sound is skipped.
TEST_F(CacheTest, BatchLoadTakesWavFilesOfAnyCase) {
    Write("batch_a.wav", testsupport::CanonicalWav(std::vector<std::uint8_t>(8, 1)));
    Write("batch_B.WAV", testsupport::CanonicalWav(std::vector<std::uint8_t>(4, 2)));
    Write("notes.txt", {'h', 'i'});
    Write("wa", {});
    fs::create_directories(dir_ / "sub.wav");
    LogCapture log(dlog::LogLevel::Error);

    ASSERT_TRUE(BatchLoad(Dir()));
    // Results come back in the order asked for, not the order in the directory.
    auto sounds = GetSounds({"batch_B.WAV", "batch_a.wav"});
    ASSERT_TRUE(sounds);
    auto b = std::dynamic_pointer_cast<winaudio::DSbuffer>((*sounds)[0]);
    ASSERT_TRUE(b);
    // The four bytes of 2 prove the buffer holds the file's samples.
    EXPECT_EQ(b->Buffer()->Bytes(), std::vector<std::uint8_t>(4, 2));
    EXPECT_TRUE(log.Contains("Unsupported file ending for batchLoad: notes.txt"));
    EXPECT_TRUE(log.Contains("Unsupported file ending for batchLoad: wa"));
    EXPECT_FALSE(GetSounds({"sub.wav"})) << "directories are skipped";
}

TEST_F(CacheTest, LoadWavCachesByNameOnce) {
    Write("once.wav", testsupport::CanonicalWav(std::vector<std::uint8_t>(4, 7)));
    auto first = LoadWav(Dir(), "once.wav");
    ASSERT_TRUE(first);
    fs::remove(dir_ / "once.wav");
    // The file is gone, so a success here means the name was served from the cache, and it returns
    // the same object.
    auto second = LoadWav(Dir(), "once.wav");
    ASSERT_TRUE(second) << "served from the cache";
    EXPECT_EQ(first->get(), second->get());
}

TEST_F(CacheTest, BadFileStopsTheBatch) {
    Write("stop_a_bad.wav", {'n', 'o', 'p', 'e'});
    Write("stop_b_good.wav", testsupport::CanonicalWav(std::vector<std::uint8_t>(4, 1)));
    LogCapture log(dlog::LogLevel::Error);
    // "stop_a_bad" lists before "stop_b_good", so the batch fails before the good file is cached.
    EXPECT_FALSE(BatchLoad(Dir()));
    EXPECT_FALSE(GetSounds({"stop_b_good.wav"})) << "listed after the bad file";
}

// The batch loads its files side by side; what it leaves in the cache is
// what loading them one after the other left: every sound under its own
// name up to the first bad file in listing order, none after it, and a name
// cached before the batch keeps its sound without its file being read.
TEST_F(CacheTest, ManySoundsLoadUnderTheirOwnNamesUpToTheFirstBadFile) {
    constexpr int kFiles = 40;
    constexpr int kBad = 27;
    // Zero-padding keeps listing order equal to numeric order, so file 27 comes before file 32.
    const auto name = [](int i) { return "many_" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".wav"; };
    const auto samples = [](int i) { return std::vector<std::uint8_t>(static_cast<std::size_t>(4 * (i + 1)), static_cast<std::uint8_t>(i)); };
    auto earlier = std::make_shared<testsupport::RecordingSound>();
    // File 3 is bad but already cached, so it is never read, does not stop the batch and keeps
    // this sound.
    StoreWav(name(3), earlier);
    for (int i = 0; i < kFiles; ++i) {
        const bool bad = i == kBad || i == kBad + 5 || i == 3;
        Write(name(i), bad ? std::vector<std::uint8_t>{'b', 'a', 'd', static_cast<std::uint8_t>(i)} : testsupport::CanonicalWav(samples(i)));
    }
    LogCapture log(dlog::LogLevel::Error);

    ASSERT_FALSE(BatchLoad(Dir()));
    // File 27 is reported and file 32 is not, so the first bad file in listing order ends the
    // batch.
    EXPECT_TRUE(log.Contains(name(kBad))) << "the first bad file in listing order is the one reported";
    EXPECT_FALSE(log.Contains(name(kBad + 5)));
    auto kept = GetSounds({name(3)});
    ASSERT_TRUE(kept);
    EXPECT_EQ((*kept)[0], earlier);
    for (int i = 0; i < kFiles; ++i) {
        if (i == 3) continue;
        auto sound = GetSounds({name(i)});
        // Every file from 27 on is absent, the bad file included.
        if (i >= kBad) {
            EXPECT_FALSE(sound) << name(i) << " is listed after the bad file";
            continue;
        }
        ASSERT_TRUE(sound) << name(i);
        auto b = std::dynamic_pointer_cast<winaudio::DSbuffer>((*sound)[0]);
        ASSERT_TRUE(b);
        // File i holds 4*(i+1) bytes of value i, so a sound stored under the wrong name would not
        // match.
        EXPECT_EQ(b->Buffer()->Bytes(), samples(i)) << name(i);
    }
}

// The samples of a loaded sound.
std::vector<std::uint8_t> SamplesOf(const DataPtr& sound) {
    // Returns empty for anything that is not a DSbuffer, so a comparison fails instead of
    // dereferencing null.
    auto b = std::dynamic_pointer_cast<winaudio::DSbuffer>(sound);
    if (!b) return {};
    return {b->Buffer()->Bytes().begin(), b->Buffer()->Bytes().end()};
}

// A late sound is read only after the others have been cached, and a
// lookup made before it has been read gets it rather than "not loaded".
TEST_F(CacheTest, ALookupOfALateSoundWaitsUntilItIsRead) {
    // No file is written for "late_unlisted.wav", so no batch lists it.
    SetLateSounds({"late_song.wav", "late_unlisted.wav"});
    Write("late_early.wav", testsupport::CanonicalWav(std::vector<std::uint8_t>(4, 1)));
    Write("late_song.wav", testsupport::CanonicalWav(std::vector<std::uint8_t>(8, 2)));

    BatchLoading batch = StartBatchLoad(Dir());
    // FinishFirst reads only the ordinary files, so the early sound is cached and the song is not
    // yet.
    ASSERT_TRUE(batch.FinishFirst());
    EXPECT_TRUE(GetSounds({"late_early.wav"}));
    EXPECT_FALSE(GetSounds({"late_unlisted.wav"})) << "a late name no batch listed is not waited for";

    std::optional<Result<std::vector<DataPtr>>> asked;
    // The lookup is started before LoadLate and must wait for the song rather than report it not
    // loaded.
    std::thread asker([&] { asked = GetSounds({"late_early.wav", "late_song.wav"}); });
    // LoadLate takes the batch by rvalue, which ends it.
    ASSERT_TRUE(std::move(batch).LoadLate());
    asker.join();
    ASSERT_TRUE(asked && *asked) << "asked before the song was read";
    EXPECT_EQ(SamplesOf((**asked)[1]), std::vector<std::uint8_t>(8, 2));
    auto viaLoadWav = LoadWav(Dir(), "late_song.wav");
    ASSERT_TRUE(viaLoadWav);
    // LoadWav afterwards returns the very object the waiting lookup received.
    EXPECT_EQ(*viaLoadWav, (**asked)[1]) << "one sound per name";
}

// A batch that ends before its late part (dropped, or stopped by a bad
// sound) never reads its late sounds, and their lookups stop waiting: they
// find them not loaded.
TEST_F(CacheTest, TheLateSoundsOfABatchThatEndsEarlyAreNotLoadedAndNotWaitedFor) {
    // The three ways a batch ends before its late part: dropped unfinished, finished first but
    // never loaded late, or stopped by a bad early file.
    struct Case {
        const char* name;
        bool badEarly;
        bool finishFirst;
        bool loadLate;
    };
    const Case cases[] = {
        {"dropped", false, false, false},
        {"firstonly", false, true, false},
        {"badearly", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = dir_ / c.name;
        fs::create_directories(dir);
        const std::string song = std::string(c.name) + "_song.wav";
        const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes) {
            std::ofstream(dir / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        };
        write(song, testsupport::CanonicalWav(std::vector<std::uint8_t>(4, 5)));
        write(std::string(c.name) + "_early.wav",
              c.badEarly ? std::vector<std::uint8_t>{'b', 'a', 'd'} : testsupport::CanonicalWav(std::vector<std::uint8_t>(4, 6)));
        SetLateSounds({song});
        LogCapture log(dlog::LogLevel::Error);
        {
            BatchLoading batch = StartBatchLoad(dir.generic_string());
            if (c.finishFirst) {
                EXPECT_EQ(static_cast<bool>(batch.FinishFirst()), !c.badEarly);
            }
            if (c.loadLate) {
                // After a bad early file, LoadLate reads nothing and still succeeds.
                EXPECT_TRUE(std::move(batch).LoadLate()) << "nothing read, nothing failed";
            }
        }
        auto found = GetSounds({song});
        ASSERT_FALSE(found);
        // Each way of ending early leaves the song reported as NotLoadedError.
        EXPECT_EQ(found.error(), zarnerr::NotLoadedError());
    }
}

// A bad late sound is reported; the other late sounds are still cached.
TEST_F(CacheTest, ABadLateSoundIsReportedAndTheOtherLateSoundsLoad) {
    SetLateSounds({"latebad_a.wav", "latebad_b.wav", "latebad_c.wav"});
    Write("latebad_a.wav", testsupport::CanonicalWav(std::vector<std::uint8_t>(4, 1)));
    Write("latebad_b.wav", {'b', 'a', 'd'});
    Write("latebad_c.wav", testsupport::CanonicalWav(std::vector<std::uint8_t>(4, 3)));
    Write("latebad_early.wav", testsupport::CanonicalWav(std::vector<std::uint8_t>(4, 4)));
    LogCapture log(dlog::LogLevel::Error);

    const auto st = BatchLoad(Dir());
    ASSERT_FALSE(st);
    // The batch's error names the bad late file.
    EXPECT_NE(st.error().Message().find("latebad_b.wav"), std::string::npos) << st.error().Message();
    auto sounds = GetSounds({"latebad_a.wav", "latebad_c.wav", "latebad_early.wav"});
    ASSERT_TRUE(sounds);
    // Index 1 is latebad_c with samples of 3, so late loading went on past the bad latebad_b.
    EXPECT_EQ(SamplesOf((*sounds)[1]), std::vector<std::uint8_t>(4, 3));
    EXPECT_FALSE(GetSounds({"latebad_b.wav"}));
}

TEST_F(CacheTest, MissingDirectoryIsAnError) {
    LogCapture log(dlog::LogLevel::Error);
    // A directory that does not exist makes BatchLoad fail.
    EXPECT_FALSE(BatchLoad(Dir() + "/absent"));
}

TEST(GetSoundsTest, InOrderOrNotLoaded) {
    auto one = std::make_shared<testsupport::RecordingSound>();
    auto two = std::make_shared<testsupport::RecordingSound>();
    StoreWav("get_one.wav", one);
    StoreWav("get_two.wav", two);
    auto got = GetSounds({"get_two.wav", "get_one.wav", "get_two.wav"});
    ASSERT_TRUE(got);
    // Lookups keep the requested order and repeat a sound for a repeated name.
    EXPECT_EQ(*got, (std::vector<DataPtr>{two, one, two}));
    auto missing = GetSounds({"get_one.wav", "never.wav"});
    ASSERT_FALSE(missing);
    // One missing name fails the whole lookup with NotLoadedError.
    EXPECT_EQ(missing.error(), zarnerr::NotLoadedError());
}

TEST(PlayWavTest, NeverLoadedIsFileNotLoaded) {
    LogCapture log(dlog::LogLevel::Error);
    auto st = PlayWav("never_loaded.wav");
    ASSERT_FALSE(st);
    // An unknown name fails with "File not loaded" and the same text is logged.
    EXPECT_EQ(st.error().Message(), "File not loaded");
    EXPECT_TRUE(log.Contains("File not loaded"));
}

TEST(PlayWavTest, PlaysTheCachedSoundThroughTheFont) {
    auto sound = std::make_shared<testsupport::RecordingSound>();
    StoreWav("playwav.wav", sound);
    ASSERT_TRUE(PlayWav("playwav.wav"));
    auto quiet = std::make_shared<Font>(Font{.Volume = -700});
    ASSERT_TRUE(PlayWav(quiet, "playwav.wav"));
    auto plays = sound->Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].volume, 0);
    // The default Font plays at 0, and the quiet Font's -700 reaches the play because the sound
    // starts at 0.
    EXPECT_EQ(plays[1].volume, -700);
}

}  // namespace
}  // namespace zarn::audio
