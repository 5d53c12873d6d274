// What each effect is made of, measured where the game lets it be heard:
// the sprayer's held hiss, impacts of filtered noise, the rifle's crack,
// a knife without ringing tones, explosions above the bass, sharp sounds
// without a square click or a hiss, and footsteps led by the heel, their
// thud part noise, without a low hum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "assetgen/footsteps.h"
#include "assetgen/frequency_power.h"
#include "assetgen/manifest.h"
#include "support/asset_files.h"

namespace {

using assetgen::measure::FrequencyPower;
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

// The gun starts the spray's sound again on every shot while the trigger
// is held, 100 to 170 ms apart: the hiss is up within a millisecond, holds
// an even level for well over that, and lies in the 3-6 kHz band.
TEST(GeneratedSoundCharacter, SprayIsAnEvenHissThatOutlastsItsRestarts) {
    const PlayedSound s = ReadAssetSound("Wave_1.wav");
    const std::vector<double>& x = s.left;
    const double steady = Rms(x, Ms(10), Ms(250));
    ASSERT_GT(steady, 0.01);
    EXPECT_EQ(x.front(), 0.0);
    EXPECT_GT(Rms(x, Ms(1), Ms(2)), steady / 2) << "attack over 1 ms";
    for (double at = 10; at < 300; at += 20) {
        EXPECT_NEAR(Db(Rms(x, Ms(at), Ms(at + 20)) / steady), 0, 1.5) << "20 ms from " << at << " ms";
    }
    const FrequencyPower heard(x, 0, Ms(250), kRate);
    EXPECT_GT(heard.Centroid(), 3000);
    EXPECT_LT(heard.Centroid(), 6000);
    EXPECT_GT(heard.Share(3000, 6000), 0.6);
    // Held: each start cuts the last one off; no 10 ms stretch may fall
    // more than 2 dB under the steady level.
    for (const double every : {100.0, 130.0, 170.0}) {
        std::vector<double> held;
        while (held.size() < Ms(1000)) held.insert(held.end(), x.begin(), x.begin() + static_cast<std::ptrdiff_t>(Ms(every)));
        for (std::size_t at = Ms(10); at + Ms(10) <= Ms(1000); at += Ms(10)) {
            EXPECT_GT(Db(Rms(held, at, at + Ms(10)) / steady), -2.0) << "restarted every " << every << " ms, at " << at;
        }
    }
}

// Blows, the bounce and the guns' bodies are bursts of noise through a
// resonant low-pass: after the first 5 ms the frequency power peaks between 150 and
// 600 Hz and holds no pure tone; the first 5 ms carry a bright click.
TEST(GeneratedSoundCharacter, ImpactsAreFilteredNoiseWithAClick) {
    for (const char* name : {"Hit_1.wav", "Hit_2.wav", "Bounce_1.wav"}) {
        const PlayedSound s = ReadAssetSound(name);
        const FrequencyPower body(s.left, Ms(5), s.Frames(), kRate);
        EXPECT_GE(body.PeakHz(120), 150) << name;
        EXPECT_LE(body.PeakHz(120), 600) << name;
        EXPECT_LT(body.Tonality(60), 0.5) << name;
        const FrequencyPower click(s.left, 0, Ms(5), kRate);
        EXPECT_GT(click.Share(2000, 20000), 0.2) << name;
    }
    for (const char* name : {"Gunshot_1.wav", "Gunshot_2.wav", "Gunshot_3.wav"}) {
        const PlayedSound s = ReadAssetSound(name);
        const FrequencyPower body(s.left, Ms(20), Ms(80), kRate);
        EXPECT_GE(body.PeakHz(120), 150) << name;
        EXPECT_LE(body.PeakHz(120), 600) << name;
        EXPECT_LT(body.Tonality(60), 0.5) << name;
    }
}

// The rifle cracks at least as hard as the pistol between 1 and 4 kHz.
TEST(GeneratedSoundCharacter, RifleCracksAtLeastAsHardAsThePistol) {
    const PlayedSound rifle = ReadAssetSound("Gunshot_1.wav"), pistol = ReadAssetSound("Gunshot_2.wav");
    const double rifleCrack = FrequencyPower(rifle.left, 0, Ms(30), kRate).Band(1000, 4000);
    const double pistolCrack = FrequencyPower(pistol.left, 0, Ms(30), kRate).Band(1000, 4000);
    EXPECT_GE(rifleCrack, pistolCrack);
}

// The blade bites with a scrape of noise, not with ringing tones.
TEST(GeneratedSoundCharacter, KnifeHasNoRingingTone) {
    const PlayedSound s = ReadAssetSound("Knife_1.wav");
    const FrequencyPower bite(s.left, s.Frames() / 2, s.Frames(), kRate);
    EXPECT_LT(bite.Tonality(1000), 0.5);
}

// Blows and the bounce are bodies of noise, not ringing tones: after the
// click, their frequency power between 100 Hz and 8 kHz is far from a narrow peak
// (a resonant body reads about 0.01 here, white noise 0.56).
TEST(GeneratedSoundCharacter, BlowsAreNoiseBodiesNotRingingTones) {
    for (const char* name : {"Hit_1.wav", "Hit_2.wav", "Bounce_1.wav"}) {
        const PlayedSound s = ReadAssetSound(name);
        const FrequencyPower body(s.left, Ms(5), s.Frames(), kRate);
        EXPECT_GT(body.Flatness(100, 8000), 0.1) << name;
    }
}

// Explosions carry a blast between 200 Hz and 4 kHz and keep under 40 %
// of their energy below 100 Hz, so small speakers still play them.
TEST(GeneratedSoundCharacter, ExplosionsBlastAboveTheBass) {
    for (const char* name : {"Explosion_1.wav", "Explosion_2.wav"}) {
        const PlayedSound s = ReadAssetSound(name);
        const FrequencyPower whole(s.left, 0, s.Frames(), kRate, assetgen::measure::Window::Whole);
        EXPECT_LE(whole.Share(0, 100), 0.4) << name;
        EXPECT_GE(whole.Share(200, 4000), 0.3) << name;
    }
}

// The whole file's frequency power, of both channels' mean: averaged over
// windows for the long loops, else one window over the whole sound.
FrequencyPower WholeMid(const PlayedSound& s) {
    std::vector<double> mid(s.Frames());
    for (std::size_t i = 0; i < mid.size(); ++i) mid[i] = (s.left[i] + s.right[i]) / 2;
    return mid.size() > Ms(2000) ? FrequencyPower::Averaged(mid, kRate, 1 << 16)
                                 : FrequencyPower(mid, 0, mid.size(), kRate, assetgen::measure::Window::Whole);
}

// Where each of these sounds keeps its energy, as shares of the whole
// file's: the flash and EMP blast is a body of noise on a thump, not a
// zap; blows and the bounce keep their body between 300 Hz and 3 kHz; the
// refusal's buzz carries on a speaker that gives nothing under 200 Hz; the
// alert's song lets its stabs and hats over the bass.
TEST(GeneratedSoundCharacter, EnergyLiesWhereEachSoundIsHeard) {
    const struct {
        const char* name;
        double lo, hi;
        double atLeast, atMost;
    } cases[] = {
        {"Explosion_3.wav", 150, 4000, 0.5, 1.0},   {"Explosion_3.wav", 60, 300, 0.15, 1.0},
        {"Hit_1.wav", 300, 3000, 0.5, 1.0},         {"Hit_2.wav", 300, 3000, 0.5, 1.0},
        {"Bounce_1.wav", 300, 3000, 0.5, 1.0},      {"Nope_1.wav", 200, kRate, 0.5, 1.0},
        {"alert3.wav", 0, 250, 0, 0.55},
    };
    for (const auto& c : cases) {
        const double share = WholeMid(ReadAssetSound(c.name)).Share(c.lo, c.hi);
        EXPECT_GE(share, c.atLeast) << c.name << " " << c.lo << "-" << c.hi << " Hz";
        EXPECT_LE(share, c.atMost) << c.name << " " << c.lo << "-" << c.hi << " Hz";
    }
}

// Sharp sounds, the blows and the bounce, the knife and the punch, the
// shots and the blasts, land without a square click and without a hiss,
// as the sound layer plays them: their clicks are rounded, not squared off
// by the level they are brought to, so no sample of either channel steps
// 0.8 of full scale from the one before; and they keep their bite under
// 8 kHz, with at most 10 % of their energy above it (the blows and the
// bounce at most 6 %).
TEST(GeneratedSoundCharacter, SharpSoundsLandWithoutASquareClickOrAHiss) {
    const struct {
        const char* name;
        double above8kAtMost;
    } cases[] = {
        {"Hit_1.wav", 0.06},       {"Hit_2.wav", 0.06},       {"Bounce_1.wav", 0.06},    {"Punch_1.wav", 0.1},
        {"Knife_1.wav", 0.1},      {"Gunshot_1.wav", 0.1},    {"Gunshot_2.wav", 0.1},    {"Gunshot_3.wav", 0.1},
        {"Explosion_1.wav", 0.1},  {"Explosion_2.wav", 0.1},  {"Explosion_3.wav", 0.1},
    };
    for (const auto& c : cases) {
        const PlayedSound s = ReadAssetSound(c.name);
        double most = 0;
        for (const std::vector<double>* channel : {&s.left, &s.right}) {
            for (std::size_t i = 1; i < s.Frames(); ++i) most = std::max(most, std::abs((*channel)[i] - (*channel)[i - 1]));
        }
        EXPECT_LT(most, 0.8) << c.name;
        EXPECT_LE(WholeMid(s).Share(8000, kRate), c.above8kAtMost) << c.name;
    }
}

// The songs keep under 40 % of their energy below 80 Hz and let their hats
// through: over 1.2 % of it between 3 and 8 kHz.
TEST(GeneratedSoundCharacter, SongsCarryAboveTheBass) {
    for (const char* name : {"level3.wav", "alert3.wav"}) {
        const PlayedSound s = ReadAssetSound(name);
        std::vector<double> mid(s.Frames());
        for (std::size_t i = 0; i < mid.size(); ++i) mid[i] = (s.left[i] + s.right[i]) / 2;
        const FrequencyPower mix = FrequencyPower::Averaged(mid, kRate, 1 << 16);
        EXPECT_LE(mix.Share(0, 80), 0.4) << name;
        EXPECT_GE(mix.Share(3000, 8000), 0.012) << name;
    }
}

// A footstep leads with the heel: a thud between 100 and 300 Hz that is
// loudest within 5 ms of the start, with the scuff 6 to 10 dB under it.
TEST(GeneratedSoundCharacter, FootstepsLeadWithAHeelThud) {
    for (int k = 1; k <= 8; ++k) {
        const std::string name = "Footstep_" + std::to_string(k) + ".wav";
        const PlayedSound s = ReadAssetSound(name);
        const FrequencyPower whole(s.left, 0, s.Frames(), kRate, assetgen::measure::Window::Whole);
        const double scuffUnder = 10 * std::log10(whole.Band(100, 300) / whole.Band(2000, 8000));
        EXPECT_GE(scuffUnder, 6) << name;
        EXPECT_LE(scuffUnder, 10) << name;
        const std::vector<double> thud = assetgen::measure::BandPassed(s.left, 100, 300, kRate);
        std::size_t loudest = 0;
        for (std::size_t at = 0; at + Ms(1) <= thud.size(); at += Ms(1)) {
            if (Rms(thud, at, at + Ms(1)) > Rms(thud, loudest, loudest + Ms(1))) loudest = at;
        }
        EXPECT_LT(loudest, Ms(5)) << name;
    }
}

// A footstep's thud is neither a bare kick drum nor a burst of static: read
// off each file, 30 to 50 % of the energy of its thud is the strike's
// noise (footsteps.h tells how it is read).
TEST(GeneratedSoundCharacter, FootstepsThudIsPartNoise) {
    int steps = 0;
    for (const assetgen::SoundEntry& entry : assetgen::Sounds()) {
        const std::string name(entry.name);
        if (!name.starts_with("Footstep")) continue;
        ++steps;
        const double share = assetgen::ThudNoiseShare(ReadAssetSound(name).left, assetgen::FootstepPartsOf(entry));
        EXPECT_GE(share, 0.3) << name;
        EXPECT_LE(share, 0.5) << name;
    }
    EXPECT_EQ(steps, 8);
}

// Footsteps: a thud and a 2-4 kHz scuff, with next to nothing under 100 Hz.
TEST(GeneratedSoundCharacter, FootstepsScuffWithoutAHum) {
    for (int k = 1; k <= 8; ++k) {
        const std::string name = "Footstep_" + std::to_string(k) + ".wav";
        const PlayedSound s = ReadAssetSound(name);
        const FrequencyPower all(s.left, 0, s.Frames(), kRate);
        EXPECT_LT(all.Share(0, 100), 0.03) << name;
        EXPECT_GT(all.Share(2000, 4000), 0.1) << name;
        EXPECT_LT(all.Tonality(60), 0.5) << name;
    }
}

}  // namespace
