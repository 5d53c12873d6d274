/*
 * Tests WAV parsing and loading. ParseWav is tried both on a byte view it copies from and on a
 * buffer it takes over, against a table of files that gives either the expected samples or nullopt
 * for an error. Further tests cover header fields, truncated data, reading from a stream, and
 * loading through LoadWav. LoadWav resolves a name against the working directory and asks the
 * bundle hook before the disk. writeBuffer pads or cuts samples to a requested size.
 */
#include "winaudio/wav.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "support/log_capture.h"
#include "support/wav_bytes.h"
#include "winaudio/open.h"
#include "winaudio/winaudio.h"
#include "zarn/fileutil/hooks.h"

namespace winaudio {
namespace {

namespace fs = std::filesystem;
using namespace zarn::testsupport;
using Bytes = std::vector<std::uint8_t>;

Bytes Cut(Bytes bytes, std::size_t keep) {
    // Keeps only the first keep bytes. A canonical header is 44 bytes (12 for RIFF, 24 for the fmt
    // chunk, 8 for the data chunk header), so 44 + 600 cuts the file 600 bytes into the samples.
    bytes.resize(keep);
    return bytes;
}

struct WavCase {
    const char* name;
    Bytes file;
    std::optional<Bytes> data;  // nothing: an error is expected
    std::uint16_t channels = 2;
    std::uint32_t rate = 44100;
};

void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

// In "huge_declared_size" the data chunk claims 0xFFFFFFF0 bytes but holds 8, and the parser must
// return just the 8 bytes present. In "mono_22050" the channel count and rate are reported while
// the bytes stay as they are.
std::vector<WavCase> Cases() {
    const Bytes samples = CountingBytes(1000);
    const Bytes canonical = CanonicalWav(samples);
    return {
        {"canonical", canonical, samples},
        {"mono_22050_bytes_kept_as_they_are", CanonicalWav(samples, 1, 22050), samples, 1, 22050},
        {"list_chunk_before_data",
         RiffWave({{"fmt ", FmtBody(2, 44100), {}}, {"LIST", Bytes{'I', 'N', 'F'}, {}}, {"data", samples, {}}}),
         samples},
        {"longer_format_chunk", RiffWave({{"fmt ", FmtBody(2, 44100, 2), {}}, {"data", samples, {}}}), samples},
        {"chunk_after_data_ignored",
         RiffWave({{"fmt ", FmtBody(2, 44100), {}}, {"data", samples, {}}, {"junk", Bytes(9, 1), {}}}), samples},
        {"truncated_inside_samples", Cut(canonical, 44 + 600), Bytes(samples.begin(), samples.begin() + 600)},
        {"huge_declared_size", RiffWave({{"fmt ", FmtBody(2, 44100), {}}, {"data", Bytes(8, 5), 0xFFFFFFF0u}}),
         Bytes(8, 5)},
        {"empty_data", CanonicalWav({}), Bytes{}},
        {"not_riff", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, std::nullopt},
        {"riff_but_not_wave", [] {
             Bytes b = CanonicalWav(Bytes(4, 0));
             // Byte 8 is the first letter of the form type after "RIFF" and the 4-byte size, so an
             // 'A' there stops it from reading "WAVE".
             b[8] = 'A';
             return b;
         }(), std::nullopt},
        {"too_short", Bytes{'R', 'I', 'F', 'F'}, std::nullopt},
        {"no_data_chunk", RiffWave({{"fmt ", FmtBody(2, 44100), {}}}), std::nullopt},
        {"no_format_chunk", RiffWave({{"data", Bytes(8, 1), {}}}), std::nullopt},
        {"format_chunk_too_short", RiffWave({{"fmt ", Bytes(12, 0), {}}, {"data", Bytes(8, 1), {}}}),
         std::nullopt},
    };
}

class WavParseTest : public ::testing::TestWithParam<WavCase> {};

// Both forms: copying the samples out of a view, and taking them out of the
// file's own buffer.
TEST_P(WavParseTest, WalksTheChunks) {
    const WavCase& c = GetParam();
    LogCapture log;
    // Both overloads must accept and refuse the same files and give the same samples.
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "moved" : "viewed");
        auto wav = moved ? ParseWav(zarn::Bytes(c.file.begin(), c.file.end()))
                          : ParseWav(std::span<const std::uint8_t>(c.file));
        if (!c.data) {
            ASSERT_FALSE(wav.has_value());
            // rfind from position 0 only matches at the start, so this checks that every parse
            // error starts with "wav: ".
            EXPECT_EQ(wav.error().Message().rfind("wav: ", 0), 0u) << wav.error().Message();
            continue;
        }
        ASSERT_TRUE(wav.has_value()) << wav.error().Message();
        EXPECT_EQ(wav->data, *c.data);
        EXPECT_EQ(wav->NumChannels, c.channels);
        EXPECT_EQ(wav->SampleRate, c.rate);
        // Every accepted case in the table is 16-bit.
        EXPECT_EQ(wav->BitsPerSample, 16);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WavParseTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WavTest, CanonicalHeaderFieldsInOrder) {
    auto wav = ParseWav(CanonicalWav(CountingBytes(1000)));
    ASSERT_TRUE(wav);
    EXPECT_EQ(std::string(wav->bChunkID.data(), 4), "RIFF");
    // 1036 is 4 for "WAVE", plus 24 for the fmt chunk, plus 8 for the data chunk header, plus the
    // 1000 sample bytes.
    EXPECT_EQ(wav->ChunkSize, 1036u);
    EXPECT_EQ(std::string(wav->bFormat.data(), 4), "WAVE");
    EXPECT_EQ(std::string(wav->bSubchunk1ID.data(), 4), "fmt ");
    EXPECT_EQ(wav->Subchunk1Size, 16u);
    EXPECT_EQ(wav->AudioFormat, 1);
    // 44100 frames * 2 channels * 2 bytes = 176400 bytes per second; one frame (BlockAlign) is 4
    // bytes.
    EXPECT_EQ(wav->ByteRate, 176400u);
    EXPECT_EQ(wav->BlockAlign, 4);
    EXPECT_EQ(std::string(wav->bSubchunk2ID.data(), 4), "data");
    EXPECT_EQ(wav->Subchunk2Size, 1000u);
}

TEST(WavTest, TruncatedDataWarnsWithTheDeclaredSize) {
    LogCapture log;
    // Only 10 of the 1000 declared sample bytes are present; the declared size is kept and the
    // warning names it.
    auto wav = ParseWav(Cut(CanonicalWav(CountingBytes(1000)), 44 + 10));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->Subchunk2Size, 1000u);
    EXPECT_TRUE(log.Contains("1000")) << log.Text();
}

TEST(WavTest, ReadsFromAStream) {
    // The first 52 bytes are the 44-byte header plus the 8 samples, which is the whole file here.
    std::istringstream in(std::string(reinterpret_cast<const char*>(CanonicalWav(Bytes(8, 3)).data()), 52));
    auto wav = readWavData(in);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->data, Bytes(8, 3));
}

// Files on disk, named relative to the working directory as the game does,
// and the bundle hook in front of them.
class WavFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test remembers the working directory and moves into a temporary directory named by
        // process id, so relative names resolve inside it and parallel test processes do not
        // collide.
        wd_ = zarn::fileutil::Wd();
        dir_ = fs::temp_directory_path() / ("zarn_wav_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        zarn::fileutil::SetWd(dir_.generic_string());
    }
    void TearDown() override {
        // Clearing the hook matters because the lambda installed by BundleFirstThenDisk captures
        // locals that no longer exist once that test ends.
        SetBindataFn(nullptr);
        zarn::fileutil::SetWd(wd_);
        fs::remove_all(dir_);
    }
    std::string Write(const std::string& name, const Bytes& bytes) {
        std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<std::streamsize>(bytes.size()));
        // Returns the full path with forward slashes, which is the form LoadWav is given.
        return (dir_ / name).generic_string();
    }

    std::string wd_;
    fs::path dir_;
};

TEST_F(WavFileTest, LoadWavGivesABufferOfExactlyTheSamples) {
    const Bytes samples = CountingBytes(1000);
    auto sound = LoadWav(Write("a.wav", CanonicalWav(samples)));
    ASSERT_TRUE(sound) << sound.error().Message();
    EXPECT_EQ((*sound)->Buffer()->Size(), 1000u);
    EXPECT_EQ((*sound)->Buffer()->Bytes(), samples);
    // A loaded sound starts with no flags, so it does not loop.
    EXPECT_EQ((*sound)->Flags(), 0u);
}

TEST_F(WavFileTest, ErrorsNameThePath) {
    // Twenty 'x' bytes do not start with "RIFF", so parsing fails and the error must quote the
    // path.
    std::string bad = Write("bad.wav", Bytes(20, 'x'));
    auto sound = LoadWav(bad);
    ASSERT_FALSE(sound);
    EXPECT_NE(sound.error().Message().find(bad), std::string::npos) << sound.error().Message();
    EXPECT_FALSE(LoadWav((dir_ / "absent.wav").generic_string()));
}

// The hook receives the name relative to the working directory with backslashes turned into
// slashes. When the hook fails, the file is read from disk and a "File not found" line is logged.
// When both the hook and the disk fail, LoadWav fails.
TEST_F(WavFileTest, BundleFirstThenDisk) {
    std::map<std::string, Bytes> bundle{{"sounds/b.wav", CanonicalWav(Bytes(4, 9))}};
    std::vector<std::string> asked;
    SetBindataFn([&](const std::string& p) -> zarn::Result<zarn::Bytes> {
        asked.push_back(p);
        auto it = bundle.find(p);
        if (it == bundle.end()) return std::unexpected(zarn::Error("not in bundle"));
        return zarn::Bytes(it->second.begin(), it->second.end());
    });
    LogCapture log;

    auto fromBundle = LoadWav((dir_ / "sounds\\b.wav").generic_string());
    ASSERT_TRUE(fromBundle) << fromBundle.error().Message();
    EXPECT_EQ((*fromBundle)->Buffer()->Bytes(), Bytes(4, 9));

    auto fromDisk = LoadWav(Write("c.wav", CanonicalWav(Bytes(4, 2))));
    ASSERT_TRUE(fromDisk);
    EXPECT_EQ((*fromDisk)->Buffer()->Bytes(), Bytes(4, 2));
    EXPECT_TRUE(log.Contains("File not found c.wav")) << log.Text();
    EXPECT_EQ(asked, (std::vector<std::string>{"sounds/b.wav", "c.wav"}));

    EXPECT_FALSE(LoadWav((dir_ / "nowhere.wav").generic_string()));
}

TEST(WriteBufferTest, SizePadsOrCutsTheSamples) {
    Mixer mixer;
    EXPECT_EQ(writeBuffer(mixer, zarn::Bytes{1, 2, 3, 4}, 0)->Bytes(), (Bytes{1, 2, 3, 4}));
    // Size 0 keeps the samples as they are, a larger size pads with zeros, and a smaller one cuts.
    EXPECT_EQ(writeBuffer(mixer, zarn::Bytes{1, 2, 3, 4}, 8)->Bytes(), (Bytes{1, 2, 3, 4, 0, 0, 0, 0}));
    EXPECT_EQ(writeBuffer(mixer, zarn::Bytes{1, 2, 3, 4}, 2)->Bytes(), (Bytes{1, 2}));
    // Padding past spare room the samples' buffer already has still zeroes
    // it: a buffer grown without zeroing must not leak its old bytes.
    zarn::Bytes roomy{1, 2, 3, 4, 5, 6, 7, 8};
    roomy.resize(2);
    EXPECT_EQ(writeBuffer(mixer, std::move(roomy), 6)->Bytes(), (Bytes{1, 2, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace winaudio
