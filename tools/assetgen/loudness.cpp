/*
 * Measures loudness by passing each channel through two biquads, a shelf and then a high pass. It
 * keeps prefix sums of the two channels' summed power, so the mean square of any window is one
 * subtraction. `LoudestWindow` takes the largest window mean, stepping about one millisecond at a
 * time. `Integrated` gates 400 ms blocks at quarter-block hops, first absolutely and then relative
 * to the mean. `HighPassed` stands apart: a single Butterworth stage run once over one signal.
 */
#include "assetgen/loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace assetgen::loudness {

namespace {

// A transposed direct-form II section whose coefficients are already divided by a0. `z1` and `z2`
// carry state between calls, so each channel and each stage needs its own instance, fed in sample
// order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Run(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages, made for any rate from their analogue
// prototypes (at 48 kHz they give the coefficients the standard lists).
Biquad Shelf(double rate) {
    constexpr double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // `k` is the frequency prewarped for the bilinear transform, so the response lands on `f0` at
    // any rate.
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad HighPass(double rate) {
    constexpr double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// Running sums of the K-weighted power of both channels: power[i] is the
// sum over frames before i, so any window's mean square is one difference.
std::vector<double> PowerSums(std::span<const double> left, std::span<const double> right, double rate) {
    // Only frames that both channels have are measured; the longer channel's extra frames are
    // ignored. `sums[0]` stays 0.
    const std::size_t n = std::min(left.size(), right.size());
    std::vector<double> sums(n + 1, 0.0);
    Biquad ls = Shelf(rate), lh = HighPass(rate), rs = Shelf(rate), rh = HighPass(rate);
    for (std::size_t i = 0; i < n; ++i) {
        const double l = lh.Run(ls.Run(left[i])), r = rh.Run(rs.Run(right[i]));
        // The two channels' powers are added, not averaged, as BS.1770 weights left and right by 1
        // each.
        sums[i + 1] = sums[i] + l * l + r * r;
    }
    return sums;
}

double Lufs(double meanSquare) {
    // The -0.691 offset comes from BS.1770. A mean square of zero gives -inf instead of taking
    // log10 of 0.
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

}  // namespace

double LoudestWindow(std::span<const double> left, std::span<const double> right, double rate) {
    const std::vector<double> sums = PowerSums(left, right, rate);
    const std::size_t n = sums.size() - 1;
    // At 48 kHz the window is 19200 frames and the hop is 48 frames (1 ms); the hop is never less
    // than 1 frame.
    const auto window = static_cast<std::size_t>(kWindowSeconds * rate);
    const std::size_t hop = std::max<std::size_t>(1, static_cast<std::size_t>(rate / 1000));
    // Starting at 0 means a silent signal reads -inf.
    double most = 0;
    for (std::size_t at = 0; at < n; at += hop) {
        // Windows near the end stop at `n` but are still divided by the full window, so a tail
        // shorter than 400 ms is averaged with silence.
        most = std::max(most, (sums[std::min(at + window, n)] - sums[at]) / static_cast<double>(window));
    }
    return Lufs(most);
}

double Integrated(std::span<const double> left, std::span<const double> right, double rate) {
    const std::vector<double> sums = PowerSums(left, right, rate);
    const std::size_t n = sums.size() - 1;
    const auto block = static_cast<std::size_t>(kWindowSeconds * rate);
    // At 48 kHz the blocks are 19200 frames with a 4800-frame hop, a 75% overlap.
    const std::size_t hop = block / 4;
    std::vector<double> blocks;
    // Only whole blocks count. A signal shorter than 400 ms has none, `mean` returns 0, and the
    // result is -inf.
    for (std::size_t at = 0; at + block <= n; at += hop) {
        const double ms = (sums[at + block] - sums[at]) / static_cast<double>(block);
        if (Lufs(ms) > -70) blocks.push_back(ms);
    }
    auto mean = [](const std::vector<double>& v) {
        double total = 0;
        for (const double x : v) total += x;
        return v.empty() ? 0.0 : total / static_cast<double>(v.size());
    };
    // The relative gate is taken from the mean of the blocks' mean squares (power), not from the
    // mean of their LUFS values. If no block survived, it is -inf and nothing more is removed.
    const double relativeGate = Lufs(mean(blocks)) - 10;
    // Blocks at the gate or below are dropped, and the mean is taken again over the ones left.
    std::erase_if(blocks, [&](double ms) { return Lufs(ms) <= relativeGate; });
    return Lufs(mean(blocks));
}

std::vector<double> HighPassed(std::span<const double> signal, double hz, double rate) {
    // The divisor works out to √2, so alpha is sin w / (2Q) with Q = 1/√2, the Butterworth value.
    const double w = 2 * std::numbers::pi * hz / rate, alpha = std::sin(w) / (2 * std::numbers::sqrt2 / 2);
    const double a0 = 1 + alpha, c = std::cos(w);
    Biquad hp{(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
    std::vector<double> out(signal.size());
    // A single forward pass, so the output lags the input in phase.
    for (std::size_t i = 0; i < signal.size(); ++i) out[i] = hp.Run(signal[i]);
    return out;
}

}  // namespace assetgen::loudness
