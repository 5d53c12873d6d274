// What each effect is made of, measured where the game lets it be heard:
// the sprayer's first 100 ms, impacts of filtered noise, the rifle's crack,
// a knife without ringing tones and footsteps without a low hum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "power_bands.h"
#include "support/asset_files.h"

namespace {

using assetgen::testing::Spectrum;
using zarn::testsupport::PlayedSound;
using zarn::testsupport::ReadAssetSound;

constexpr double kRate = 44100;

std::size_t Ms(double ms) { return static_cast<std::size_t>(ms * kRate / 1000); }

double Rms(const std::vector<double>& x, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += x[i] * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

double Db(double ratio) { return 20 * std::log10(ratio); }

// The gun restarts the spray's sound every 80 to 100 ms, so the first
// 100 ms are the sound: a fast attack, an even hiss in the 3-6 kHz band,
// and silence after.
TEST(GeneratedSoundCharacter, SprayIsAnEvenHissHeardWhole) {
    const PlayedSound s = ReadAssetSound("Wave_1.wav");
    const std::vector<double>& x = s.left;
    const double steady = Rms(x, Ms(10), Ms(90));
    ASSERT_GT(steady, 0.01);
    EXPECT_EQ(x.front(), 0.0);
    EXPECT_GT(Rms(x, Ms(2), Ms(3)), steady / 2) << "attack under 3 ms";
    for (double at = 10; at < 90; at += 20) {
        EXPECT_NEAR(Db(Rms(x, Ms(at), Ms(at + 20)) / steady), 0, 2.0) << "20 ms from " << at << " ms";
    }
    const Spectrum heard(x, 0, Ms(100), kRate);
    EXPECT_GT(heard.Centroid(), 3000);
    EXPECT_LT(heard.Centroid(), 6000);
    EXPECT_GT(heard.Share(3000, 6000), 0.6);
    double after = 0;
    for (std::size_t i = Ms(100); i < x.size(); ++i) after = std::max(after, std::abs(x[i]));
    EXPECT_LT(after, 0.002) << "nothing after the first 100 ms";
}

// Blows, the bounce and the guns' bodies are bursts of noise through a
// resonant low-pass: after the first 5 ms the spectrum peaks between 150 and
// 600 Hz and holds no pure tone; the first 5 ms carry a bright click.
TEST(GeneratedSoundCharacter, ImpactsAreFilteredNoiseWithAClick) {
    for (const char* name : {"Hit_1.wav", "Hit_2.wav", "Bounce_1.wav"}) {
        const PlayedSound s = ReadAssetSound(name);
        const Spectrum body(s.left, Ms(5), s.Frames(), kRate);
        EXPECT_GE(body.PeakHz(120), 150) << name;
        EXPECT_LE(body.PeakHz(120), 600) << name;
        EXPECT_LT(body.Tonality(60), 0.5) << name;
        const Spectrum click(s.left, 0, Ms(5), kRate);
        EXPECT_GT(click.Share(2000, 20000), 0.2) << name;
    }
    for (const char* name : {"Gunshot_1.wav", "Gunshot_2.wav", "Gunshot_3.wav"}) {
        const PlayedSound s = ReadAssetSound(name);
        const Spectrum body(s.left, Ms(20), Ms(80), kRate);
        EXPECT_GE(body.PeakHz(120), 150) << name;
        EXPECT_LE(body.PeakHz(120), 600) << name;
        EXPECT_LT(body.Tonality(60), 0.5) << name;
    }
}

// The rifle cracks at least as hard as the pistol between 1 and 4 kHz.
TEST(GeneratedSoundCharacter, RifleCracksAtLeastAsHardAsThePistol) {
    const PlayedSound rifle = ReadAssetSound("Gunshot_1.wav"), pistol = ReadAssetSound("Gunshot_2.wav");
    const double rifleCrack = Spectrum(rifle.left, 0, Ms(30), kRate).Band(1000, 4000);
    const double pistolCrack = Spectrum(pistol.left, 0, Ms(30), kRate).Band(1000, 4000);
    EXPECT_GE(rifleCrack, pistolCrack);
}

// The blade bites with a scrape of noise, not with ringing tones.
TEST(GeneratedSoundCharacter, KnifeHasNoRingingTone) {
    const PlayedSound s = ReadAssetSound("Knife_1.wav");
    const Spectrum bite(s.left, s.Frames() / 2, s.Frames(), kRate);
    EXPECT_LT(bite.Tonality(1000), 0.5);
}

// Footsteps: a thud and a 2-4 kHz scuff, with next to nothing under 100 Hz.
TEST(GeneratedSoundCharacter, FootstepsScuffWithoutAHum) {
    for (int k = 1; k <= 8; ++k) {
        const std::string name = "Footstep_" + std::to_string(k) + ".wav";
        const PlayedSound s = ReadAssetSound(name);
        const Spectrum all(s.left, 0, s.Frames(), kRate);
        EXPECT_LT(all.Share(0, 100), 0.03) << name;
        EXPECT_GT(all.Share(2000, 4000), 0.1) << name;
        EXPECT_LT(all.Tonality(60), 0.5) << name;
    }
}

}  // namespace
