// The embedded sounds, songs and work library: canonical WAV headers with
// the listed data lengths, loops that join, and the text files' forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "assetgen/manifest.h"
#include "packaged/game_bundle.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a little-endian 32-bit value. The top byte is cast before its shift so that a byte of 128
// or more is not shifted into the sign bit of an int.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
// Reads a little-endian 16-bit value.
std::uint16_t U16(const Bytes& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }
// Returns the four-byte chunk identifier at the given offset.
std::string Tag(const Bytes& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }
// Returns sample i after the 44-byte header, read as signed 16-bit. The index counts the samples
// of all channels together.
std::int16_t Sample(const Bytes& b, std::size_t i) { return static_cast<std::int16_t>(U16(b, 44 + 2 * i)); }

// Returns an empty buffer and fails the current test when the key is missing.
Bytes Read(const std::string& key) {
    auto bytes = packaged::Asset(key);
    EXPECT_TRUE(bytes) << key;
    return bytes ? *bytes : Bytes{};
}

TEST(GameSounds, HaveCanonicalHeadersAndTheirDataLengths) {
    int mono = 0, stereo = 0;
    for (const auto& sound : assetgen::Sounds()) {
        const std::string name(sound.name);
        const Bytes b = Read("assets/audio/" + name);
        // The canonical header is exactly 44 bytes, so the file must be the data length plus 44.
        // The ASSERT stops before a short file's header fields are read.
        ASSERT_EQ(b.size(), sound.dataBytes + 44u) << name;
        EXPECT_EQ(Tag(b, 0), "RIFF") << name;
        // The RIFF size counts everything after its own first 8 bytes: the 36 remaining header
        // bytes plus the data.
        EXPECT_EQ(U32(b, 4), sound.dataBytes + 36) << name;
        EXPECT_EQ(Tag(b, 8), "WAVE") << name;
        EXPECT_EQ(Tag(b, 12), "fmt ") << name;
        // A PCM format chunk is 16 bytes long.
        EXPECT_EQ(U32(b, 16), 16u) << name;
        EXPECT_EQ(U16(b, 20), 1) << name;  // PCM
        EXPECT_EQ(U16(b, 22), sound.channels) << name;
        EXPECT_EQ(U32(b, 24), 44100u) << name;
        // At 44100 Hz and 16 bits, the byte rate is 44100 × 2 × channels, which is 176400 for
        // stereo.
        EXPECT_EQ(U32(b, 28), 44100u * 2 * sound.channels) << name;
        EXPECT_EQ(U16(b, 32), 2 * sound.channels) << name;
        EXPECT_EQ(U16(b, 34), 16) << name;
        EXPECT_EQ(Tag(b, 36), "data") << name;
        EXPECT_EQ(U32(b, 40), sound.dataBytes) << name;
        (sound.channels == 1 ? mono : stereo)++;
    }
    // These 32 mono and 8 stereo files are the 40 sounds of the manifest.
    EXPECT_EQ(mono, 32);
    EXPECT_EQ(stereo, 8);
    // A few lengths straight from the list the game was made with.
    EXPECT_EQ(Read("assets/audio/level3.wav").size(), 11812864u + 44);
    EXPECT_EQ(Read("assets/audio/alert3.wav").size(), 6545408u + 44);
    EXPECT_EQ(Read("assets/audio/Footstep_1.wav").size(), 20998u + 44);
}

// The sound layer plays every buffer as interleaved stereo, so a mono file
// carries each frame as two equal samples; and no sound is silent.
TEST(GameSounds, MonoFilesHoldEqualPairsAndEverySoundIsAudible) {
    for (const auto& sound : assetgen::Sounds()) {
        const std::string name(sound.name);
        const Bytes b = Read("assets/audio/" + name);
        // The sample count covers every channel sample, two bytes each.
        const std::size_t samples = sound.dataBytes / 2;
        int peak = 0;
        std::size_t unequal = 0;
        for (std::size_t i = 0; i < samples; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(Sample(b, i))));
            // In a mono file the samples pair up as (0,1), (2,3) and so on; each odd sample is
            // compared with the one before it.
            if (sound.channels == 1 && i % 2 == 1 && Sample(b, i) != Sample(b, i - 1)) ++unequal;
        }
        // The loudest sample must exceed 3000 in magnitude, out of a 16-bit range of 32767.
        EXPECT_GT(peak, 3000) << name;
        EXPECT_EQ(unequal, 0u) << name;
    }
}

// The level music and the alert loop: the step from the last frame back to
// the first is no larger than the steps inside the music.
TEST(GameSounds, MusicLoopsJoinWithoutAClick) {
    for (const char* name : {"level3.wav", "alert3.wav"}) {
        const Bytes b = Read(std::string("assets/audio/") + name);
        // These two files are read as stereo, at four bytes per frame.
        const std::size_t frames = (b.size() - 44) / 4;
        for (std::size_t ch = 0; ch < 2; ++ch) {
            std::vector<int> steps;
            // Takes every 13th frame to keep the scan short. Each step is one channel's change
            // from the frame before.
            for (std::size_t f = 1; f < frames; f += 13) {
                steps.push_back(std::abs(Sample(b, 2 * f + ch) - Sample(b, 2 * (f - 1) + ch)));
            }
            std::sort(steps.begin(), steps.end());
            // The seam is the jump from the last frame back to frame 0 on the same channel.
            const int seam = std::abs(Sample(b, ch) - Sample(b, 2 * (frames - 1) + ch));
            // After sorting, index size × 9 / 10 is the 90th percentile, so the seam may be no
            // larger than nine in ten sampled steps.
            EXPECT_LE(seam, steps[steps.size() * 9 / 10]) << name << " channel " << ch;
        }
    }
}

TEST(GameSounds, SongsAreOneLineOfIntegersStartingWithTheVersion) {
    std::set<std::size_t> sizes;
    for (const auto& song : assetgen::Songs()) {
        const Bytes b = Read("assets/audio/music/" + std::string(song.name));
        const std::string text(b.begin(), b.end());
        EXPECT_TRUE(text.starts_with("3,")) << song.name;
        EXPECT_TRUE(text.ends_with(",")) << song.name;
        // Every item between the commas is one whole integer, sign first.
        std::size_t start = 0, negatives = 0;
        while (start < text.size()) {
            // For the last item find returns npos and min clamps it to the end. Because the text
            // ends with a comma, the loop exits with start equal to the size.
            const std::size_t end = std::min(text.find(',', start), text.size());
            const std::string item = text.substr(start, end - start);
            int value = 0;
            // from_chars accepts a leading minus but no plus or spaces, and it must consume the
            // whole item for the check to pass.
            const auto [rest, error] = std::from_chars(item.data(), item.data() + item.size(), value);
            EXPECT_TRUE(error == std::errc{} && rest == item.data() + item.size() && !item.empty())
                << song.name << ": \"" << item << "\" at byte " << start << " is not an integer";
            // A failed parse leaves value at 0, so it never counts as a negative.
            negatives += value < 0;
            start = end + 1;
        }
        EXPECT_GT(negatives, 0u) << song.name << ": negative values are part of the form";
        EXPECT_GE(text.size(), 415u);
        EXPECT_LE(text.size(), 4733u);
        sizes.insert(text.size());
    }
    // The smallest and largest songs sit exactly on the bounds checked above.
    EXPECT_EQ(*sizes.begin(), 415u);
    EXPECT_EQ(*sizes.rbegin(), 4733u);
}

TEST(GameSounds, WorkLibraryNamesTheFoldersSounds) {
    const Bytes b = Read("assets/audio/sfx_work.bfxrlibrary");
    const std::string text(b.begin(), b.end());
    EXPECT_EQ(text.size(), 3345u);
    std::set<std::string> sounds;
    for (const auto& sound : assetgen::Sounds()) sounds.insert(std::string(sound.name));
    std::vector<std::string> named;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line needs a CR LF as well; without one, find returns npos and the ASSERT
        // fails.
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        const std::string line = text.substr(start, end - start);
        const std::size_t colon = line.find(':');
        ASSERT_NE(colon, std::string::npos) << line;
        // After the colon, a line may hold only digits, dots and commas.
        EXPECT_EQ(line.find_first_not_of("0123456789.,", colon + 1), std::string::npos) << line;
        // A line counts when its name before the colon, plus ".wav", is a manifest sound; other
        // lines are only format-checked.
        if (sounds.contains(line.substr(0, colon) + ".wav")) named.push_back(line.substr(0, colon));
        start = end + 2;
    }
    // 26 of the 40 sounds are named, and they are kept in file order.
    ASSERT_EQ(named.size(), 26u);
    EXPECT_EQ(named.front(), "Gunshot_1");
    EXPECT_EQ(named.back(), "Powerdown_1");
}

TEST(GameSounds, FontIsATrueTypeFile) {
    const Bytes b = Read("assets/font/luxisr.ttf");
    ASSERT_GT(b.size(), 4u);
    // U32 reads little-endian, so the big-endian bytes 00 01 00 00 come out as 0x00000100.
    EXPECT_EQ(U32(b, 0), 0x00000100u);  // sfnt version 1.0, big-endian
}

}  // namespace
