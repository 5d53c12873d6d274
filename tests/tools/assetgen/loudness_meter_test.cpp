// The generator's loudness meter against readings the loudness standard's
// test signals are known to give.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "assetgen/loudness.h"

namespace {

constexpr double kRate = 44100;

struct Piece {
    double seconds, dbfs, hz;
};

// A sine in both channels, piece after piece, phase kept across them.
std::vector<double> Tone(std::initializer_list<Piece> pieces) {
    std::vector<double> out;
    double phase = 0;
    for (const Piece& p : pieces) {
        const double amplitude = p.dbfs <= -200 ? 0 : std::pow(10.0, p.dbfs / 20);
        for (long i = 0; i < std::lround(p.seconds * kRate); ++i) {
            out.push_back(amplitude * std::sin(phase));
            phase += 2 * std::numbers::pi * p.hz / kRate;
        }
    }
    return out;
}

TEST(LoudnessMeter, ReadsTheStandardsStereoSines) {
    const struct {
        const char* what;
        std::vector<double> signal;
        double lufs;
    } cases[] = {
        {"1 kHz at -23 dBFS", Tone({{20, -23, 1000}}), -23.0},
        {"1 kHz at -33 dBFS", Tone({{20, -33, 1000}}), -33.0},
        // The relative gate drops the quiet parts around the loud middle.
        {"-36, -23, -36 dBFS", Tone({{10, -36, 1000}, {60, -23, 1000}, {10, -36, 1000}}), -23.0},
        // The absolute gate drops the near silence at both ends as well.
        {"-72, -36, -23, -36, -72 dBFS",
         Tone({{10, -72, 1000}, {10, -36, 1000}, {60, -23, 1000}, {10, -36, 1000}, {10, -72, 1000}}), -23.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(assetgen::loudness::Integrated(c.signal, c.signal, kRate), c.lufs, 0.1) << c.what;
    }
}

// K-weighting: the shelf lifts the highs by about 4 dB over 1 kHz, and the
// high pass takes the lows away.
TEST(LoudnessMeter, WeightsHighsUpAndLowsDown) {
    const auto at = [](double hz) {
        const std::vector<double> s = Tone({{2, -23, hz}});
        return assetgen::loudness::Integrated(s, s, kRate);
    };
    EXPECT_NEAR(at(10000) - at(1000), 3.3, 0.3);
    EXPECT_LT(at(30) - at(1000), -8.0);
    EXPECT_LT(at(15) - at(1000), -18.0);
}

// An effect is read by its loudest 400 ms; a sound shorter than that with
// the silence after it, so a tenth of a second reads 6 dB under a
// sustained tone of the same level.
TEST(LoudnessMeter, ReadsAnEffectByItsLoudestWindow) {
    const std::vector<double> rising = Tone({{1, -40, 1000}, {0.5, -20, 1000}, {1, -40, 1000}});
    EXPECT_NEAR(assetgen::loudness::LoudestWindow(rising, rising, kRate), -20.0, 0.1);
    const std::vector<double> blip = Tone({{0.1, -20, 1000}, {1, -300, 1000}});
    EXPECT_NEAR(assetgen::loudness::LoudestWindow(blip, blip, kRate), -26.0, 0.1);
    const std::vector<double> bare = Tone({{0.1, -20, 1000}});
    EXPECT_NEAR(assetgen::loudness::LoudestWindow(bare, bare, kRate), -26.0, 0.1);
    // One channel alone is half the power of both.
    const std::vector<double> silence(rising.size(), 0.0);
    EXPECT_NEAR(assetgen::loudness::LoudestWindow(rising, silence, kRate), -23.0, 0.1);
    EXPECT_TRUE(std::isinf(assetgen::loudness::LoudestWindow(silence, silence, kRate)));
}

}  // namespace
