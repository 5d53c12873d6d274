// Every generated sound at its class's loudness, centred, and free of
// steps where it starts, stops or changes note.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "assetgen/loudness.h"
#include "assetgen/manifest.h"
#include "support/asset_files.h"

namespace {

using zarn::testsupport::PlayedSound;
using zarn::testsupport::ReadAssetSound;

constexpr double kRate = 44100;

struct SoundClass {
    const char* what;
    double lufs;
    bool integrated;  // music: integrated loudness; effects: the loudest window
    std::vector<std::string> sounds;
};

// Shots and blasts loudest, then blows, sustained sweeps, signals and
// footsteps; the music under the effects, the alert's song a little over
// the rest of it.
const std::vector<SoundClass>& Classes() {
    static const std::vector<SoundClass> classes = {
        {"guns and explosions", -12, false,
         {"Gunshot_1.wav", "Gunshot_2.wav", "Gunshot_3.wav", "Explosion_1.wav", "Explosion_2.wav", "Explosion_3.wav"}},
        {"knife and hits", -15, false,
         {"Knife_1.wav", "Punch_1.wav", "Hit_1.wav", "Hit_2.wav", "Bounce_1.wav", "Glass.wav", "Glass2.wav"}},
        {"power sweeps, the spray and the call", -18, false,
         {"Powerup_1.wav", "Powerup_2.wav", "Powerup_3.wav", "Powerdown_1.wav", "Powerdown_2.wav", "Powerdown_3.wav",
          "Wave_1.wav", "goon_1.wav"}},
        {"refusals and pickups", -20, false, {"Nope_1.wav", "Nope_2.wav", "Pickup_1.wav", "Default.wav", "music.wav"}},
        {"footsteps", -22, false,
         {"Footstep_1.wav", "Footstep_2.wav", "Footstep_3.wav", "Footstep_4.wav", "Footstep_5.wav", "Footstep_6.wav",
          "Footstep_7.wav", "Footstep_8.wav"}},
        {"music and loops", -22, true, {"level3.wav", "drums_1.wav", "drums_2.wav", "beep_1.wav", "noise_1.wav"}},
        {"the alert's song", -20.5, true, {"alert3.wav"}},
    };
    return classes;
}

bool IsLoop(const std::string& name) {
    for (const auto& c : Classes()) {
        if (c.integrated && std::find(c.sounds.begin(), c.sounds.end(), name) != c.sounds.end()) return true;
    }
    return false;
}

// The sprayer's sound as a held trigger plays it: the gun starts it again
// on every shot, 100 to 170 ms apart, so at most its first 100 ms over and
// over.
PlayedSound AsHeld(const PlayedSound& s) {
    const auto every = static_cast<std::size_t>(0.1 * kRate);
    PlayedSound held;
    for (std::size_t i = 0; i < static_cast<std::size_t>(0.5 * kRate); ++i) {
        held.left.push_back(s.left[i % every]);
        held.right.push_back(s.right[i % every]);
    }
    return held;
}

TEST(GeneratedSounds, EachClassPlaysAtItsLoudness) {
    std::map<std::string, int> classed;
    for (const SoundClass& c : Classes()) {
        for (const std::string& name : c.sounds) {
            ++classed[name];
            const PlayedSound s = name == "Wave_1.wav" ? AsHeld(ReadAssetSound(name)) : ReadAssetSound(name);
            const double lufs = c.integrated ? assetgen::loudness::Integrated(s.left, s.right, kRate)
                                             : assetgen::loudness::LoudestWindow(s.left, s.right, kRate);
            EXPECT_NEAR(lufs, c.lufs, 1.5) << name << " among " << c.what;
        }
    }
    for (const auto& sound : assetgen::Sounds()) {
        EXPECT_EQ(classed[std::string(sound.name)], 1) << sound.name << " belongs to exactly one class";
    }
}

// Small speakers give nothing under 200 Hz: through such a high pass the
// shots and blasts still play at their class's level, the explosions
// included, and the two songs lose at most 4.5 dB.
TEST(GeneratedSounds, HoldTheirLevelOnSmallSpeakers) {
    using assetgen::loudness::HighPassed;
    for (const std::string& name : Classes().front().sounds) {
        const PlayedSound s = ReadAssetSound(name);
        const double lufs = assetgen::loudness::LoudestWindow(HighPassed(s.left, 200, kRate), HighPassed(s.right, 200, kRate), kRate);
        EXPECT_NEAR(lufs, Classes().front().lufs, 1.5) << name;
    }
    for (const char* name : {"level3.wav", "alert3.wav"}) {
        const PlayedSound s = ReadAssetSound(name);
        const double full = assetgen::loudness::Integrated(s.left, s.right, kRate);
        const double small = assetgen::loudness::Integrated(HighPassed(s.left, 200, kRate), HighPassed(s.right, 200, kRate), kRate);
        EXPECT_GT(small - full, -4.5) << name;
    }
}

// The switch to the alert lifts the music by 1 to 2 LU.
TEST(GeneratedSounds, AlertSongPlaysJustOverTheLevelSong) {
    const PlayedSound level = ReadAssetSound("level3.wav"), alert = ReadAssetSound("alert3.wav");
    const double lift = assetgen::loudness::Integrated(alert.left, alert.right, kRate) -
                        assetgen::loudness::Integrated(level.left, level.right, kRate);
    EXPECT_GE(lift, 1.0);
    EXPECT_LE(lift, 2.0);
}

TEST(GeneratedSounds, HaveNoOffset) {
    for (const auto& sound : assetgen::Sounds()) {
        const PlayedSound s = ReadAssetSound(std::string(sound.name));
        double sum = 0;
        for (std::size_t i = 0; i < s.Frames(); ++i) sum += s.left[i] + s.right[i];
        EXPECT_LT(std::abs(sum / (2.0 * s.Frames())), 0.005) << sound.name;
    }
}

// Effects start and stop at rest; the loops' own join is tested with the
// bundle.
TEST(GeneratedSounds, EffectsStartAndEndAtZero) {
    for (const auto& sound : assetgen::Sounds()) {
        const std::string name(sound.name);
        if (IsLoop(name)) continue;
        const PlayedSound s = ReadAssetSound(name);
        for (const auto* channel : {&s.left, &s.right}) {
            EXPECT_LT(std::abs(channel->front()), 0.002) << name;
            EXPECT_LT(std::abs(channel->back()), 0.002) << name;
        }
    }
}

double LargestStep(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double most = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < std::min(to, x.size()); ++i) {
        most = std::max(most, std::abs(x[i] - x[i - 1]));
    }
    return most;
}

// Where a tone changes note, no sample steps further than the notes' own
// waveform does once a note has started.
TEST(GeneratedSounds, NoteChangesLeaveNoStep) {
    const struct {
        const char* name;
        int notes;
    } cases[] = {{"Nope_2.wav", 2}, {"Pickup_1.wav", 3}};
    const auto ms = [](double m) { return static_cast<std::size_t>(m * kRate / 1000); };
    for (const auto& c : cases) {
        const PlayedSound s = ReadAssetSound(c.name);
        const std::size_t each = s.Frames() / c.notes;
        double inside = 0;
        for (int k = 0; k < c.notes; ++k) {
            inside = std::max(inside, LargestStep(s.left, k * each + ms(3), k * each + each / 2));
        }
        for (int k = 1; k < c.notes; ++k) {
            const std::size_t join = k * each;
            EXPECT_LE(LargestStep(s.left, join - ms(2), join + ms(2)), inside) << c.name << " note " << k;
        }
    }
}

}  // namespace
