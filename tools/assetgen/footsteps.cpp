#include "assetgen/footsteps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "assetgen/synth.h"

namespace assetgen {

namespace {

using namespace synth;

// What two parts of one length share: the sum of their samples' products.
double Dot(const Buffer& a, const Buffer& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += a[i] * b[i];
    return sum;
}

// The gain that gives `part`, mixed into `into`, `share` of the energy of
// the two together as heard: what they share (their cross term) counted,
// so it holds for parts too short to be unrelated. The larger root of
// g² P (1 - s) - 2 s C g - s I = 0, where P and I are the energies of the
// part and of `into` and C is what they share.
double GainForShare(const Buffer& into, const Buffer& part, double share) {
    const double in = Energy(into), p = std::max(Energy(part), 1e-30), c = Dot(into, part);
    return (share * c + std::sqrt(share * share * c * c + (1 - share) * p * share * in)) / ((1 - share) * p);
}

}  // namespace

const std::map<std::string_view, double>& FootstepTones() {
    static const std::map<std::string_view, double> tones = {
        {"Footstep_1.wav", 0.2},  {"Footstep_2.wav", 0.5}, {"Footstep_3.wav", 0.4}, {"Footstep_4.wav", 0.6},
        {"Footstep_5.wav", 0.25}, {"Footstep_6.wav", 0.15}, {"Footstep_7.wav", 0.3}, {"Footstep_8.wav", 0.9},
    };
    return tones;
}

FootstepParts MakeFootstepParts(std::size_t n, Rng& rng, double tone) {
    constexpr double kStrike = 0.005;  // seconds the noise lasts
    FootstepParts parts{Buffer(n), Buffer(n), Buffer(n)};
    Filter heel(0.6), rumble(0.7), sole(1.1);
    Filter dirtLow(0.7), dirtHigh(0.7);
    const double heelHz = 180 + 40 * tone, heelWidth = 0.0025 - 0.0008 * tone;
    const double scuffHz = 2600 + 900 * tone + rng.Signed() * 150;
    const double scuffAt = 0.006 + rng.Unit() * 0.006, scuffDecay = 0.014 + rng.Unit() * 0.008;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double pulse = t < heelWidth ? std::sin(kPi * t / heelWidth) : 0;
        heel.Run(pulse, heelHz);
        rumble.Run(heel.band, 120);
        parts.heel[i] = rumble.high;
        dirtLow.Run(rng.Signed(), 320);
        dirtHigh.Run(dirtLow.low, 120);
        parts.strike[i] = t < kStrike ? dirtHigh.high * std::sin(kPi * t / kStrike) : 0;
        sole.Run(rng.Signed(), scuffHz);
        parts.scuff[i] = sole.band * Pluck(t - scuffAt, 0.003, scuffDecay);
    }
    const double strike = GainForShare(parts.heel, parts.strike, kFootstepNoise);
    for (double& v : parts.strike) v *= strike;
    Buffer thud = parts.heel;
    MixAt(thud, parts.strike, 0, 1, false);
    constexpr double kScuffUnder = 0.33;  // -9.6 dB
    const double scuff = kScuffUnder * std::sqrt(Energy(thud) / std::max(Energy(parts.scuff), 1e-30));
    for (double& v : parts.scuff) v *= scuff;
    // The fades are the sound's, taken part by part, so the parts still add
    // up to it.
    for (Buffer* part : {&parts.heel, &parts.strike, &parts.scuff}) Fade(*part, 16, n / 6);
    return parts;
}

FootstepParts FootstepPartsOf(const SoundEntry& entry) {
    const auto tone = FootstepTones().find(entry.name);
    if (tone == FootstepTones().end() || entry.channels != 1) {
        throw std::runtime_error("no footstep " + std::string(entry.name));
    }
    Rng rng(entry.name);
    return MakeFootstepParts(MonoFrames(entry), rng, tone->second);
}

double ThudNoiseShare(const std::vector<double>& played, const FootstepParts& parts) {
    const std::size_t n = played.size();
    // Each part as it lies in the file before its level is set: settled as
    // every mono effect is on its way there.
    std::array<Buffer, 3> settled = {parts.heel, parts.strike, parts.scuff};
    for (Buffer& part : settled) {
        part.resize(n, 0.0);
        for (int k = 0; k <= kLevelRounds; ++k) Settle(part, kSettleHz, kSettleEdge);
    }
    // The gain of each part that fits the file best (least squares, the
    // normal equations solved by Cramer's rule), over the samples the
    // limiter left alone.
    constexpr double kUnrounded = 0.9 * kLimiterKnee;
    std::array<std::array<double, 3>, 3> m{};
    std::array<double, 3> rhs{};
    for (std::size_t i = 0; i < n; ++i) {
        if (std::abs(played[i]) >= kUnrounded) continue;
        for (std::size_t r = 0; r < 3; ++r) {
            rhs[r] += settled[r][i] * played[i];
            for (std::size_t c = 0; c < 3; ++c) m[r][c] += settled[r][i] * settled[c][i];
        }
    }
    auto det = [](const std::array<std::array<double, 3>, 3>& a) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    const double whole = det(m);
    if (std::abs(whole) < 1e-30) return 0;
    std::array<double, 3> gain{};
    for (std::size_t k = 0; k < 3; ++k) {
        auto withFile = m;
        for (std::size_t r = 0; r < 3; ++r) withFile[r][k] = rhs[r];
        gain[k] = det(withFile) / whole;
    }
    double strike = 0, thud = 0;
    for (std::size_t i = 0; i < std::min(n, Frames(kThudSeconds)); ++i) {
        const double noise = gain[1] * settled[1][i];
        const double both = gain[0] * settled[0][i] + noise;
        strike += noise * noise;
        thud += both * both;
    }
    return thud > 0 ? strike / thud : 0;
}

}  // namespace assetgen
