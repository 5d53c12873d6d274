// The generator's oscillators and instruments: pulses without an offset,
// notes that start and end at rest.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "assetgen/instruments.h"
#include "assetgen/synth.h"

namespace {

using namespace assetgen;

// A square voice is summed over one second at each duty. Any DC offset left in the pulse would
// move the mean away from zero.
TEST(GeneratorSynth, PulsesOfAnyDutyAverageZero) {
    for (const double duty : {0.125, 0.25, 0.35, 0.5, 0.75}) {
        synth::Voice v(synth::Wave::Square, duty);
        double sum = 0;
        // 44100/441 gives exactly 100 samples per cycle, so no partial cycle biases the mean.
        const int frames = 44100;  // 1 s of 441 Hz: whole cycles
        for (int i = 0; i < frames; ++i) sum += v.Next(441);
        EXPECT_LT(std::abs(sum / frames), 0.002) << "duty " << duty;
    }
}

TEST(GeneratorInstruments, NotesStartAndEndAtRest) {
    Rng rng("instruments");
    const struct {
        const char* what;
        synth::Buffer note;
    } notes[] = {
        {"bass", instrument::Bass(33, 0.2, 0.9)},   {"pad", instrument::Pad(57, 0.5)},
        {"pluck", instrument::Pluck(72, 0.09)},     {"lead", instrument::Lead(74, 79, 0.4, 0.1)},
        {"kick", instrument::Kick()},               {"snare", instrument::Snare(rng)},
        {"hat", instrument::Hat(rng, 0.025)},       {"rim", instrument::Rim()},
        {"tom", instrument::Tom(rng, 45)},
    };
    for (const auto& n : notes) {
        ASSERT_FALSE(n.note.empty()) << n.what;
        // The end of each note is held to a tenth of the tolerance used for its start.
        EXPECT_LT(std::abs(n.note.front()), 1e-3) << n.what;
        EXPECT_LT(std::abs(n.note.back()), 1e-4) << n.what;
        // And the last 2 ms only fall away.
        double tail = 0;
        // At 44100 Hz, 88 samples is about 2 ms. The loop takes the largest magnitude found in
        // that final stretch.
        for (std::size_t i = n.note.size() - 88; i < n.note.size(); ++i) tail = std::max(tail, std::abs(n.note[i]));
        double peak = 0;
        for (const double v : n.note) peak = std::max(peak, std::abs(v));
        // The tail must stay under 5% of the note's own peak, so the check scales with each
        // instrument's loudness.
        EXPECT_LT(tail, 0.05 * peak) << n.what;
    }
}

}  // namespace
