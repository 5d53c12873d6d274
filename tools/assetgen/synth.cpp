#include "assetgen/synth.h"

#include <algorithm>
#include <cmath>

#include "assetgen/loudness.h"

namespace assetgen::synth {

namespace {

double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Unchanged up to the knee, then bent smoothly towards a ceiling just
// under full scale.
double SoftLimit(double x) {
    constexpr double kKnee = kLimiterKnee, kCeiling = 0.97;
    const double m = std::abs(x);
    if (m <= kKnee) return x;
    return std::copysign(kKnee + (kCeiling - kKnee) * std::tanh((m - kKnee) / (kCeiling - kKnee)), x);
}

std::int16_t ToSample(double v) {
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767));
}

}  // namespace

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

double Osc(Wave wave, double phase, double step, double duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTau * phase);
        case Wave::Saw:
            return 2 * phase - 1 - Blep(phase, step);
        case Wave::Square: {
            // A pulse of duty d averages 2d - 1; taking that off keeps
            // narrow pulses centred, so notes start and stop without a thump.
            double v = phase < duty ? 1 : -1;
            v += Blep(phase, step);
            v -= Blep(std::fmod(phase + 1 - duty, 1.0), step);
            return v - (2 * duty - 1);
        }
        case Wave::Triangle:
            return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    }
    return 0;
}

double Voice::Next(double hz) {
    const double step = hz / kRate;
    const double v = Osc(wave_, phase_, step, duty_);
    phase_ += step;
    phase_ -= std::floor(phase_);
    return v;
}

void Filter::Run(double in, double cutoffHz) {
    // Two passes per frame keep the filter stable at high cutoffs; each
    // pass is half a frame, so its coefficient is for twice the rate (one
    // made for the frame rate would put every cutoff an octave too high).
    // 2 sin(x) by its series: x stays below pi / 6, where three terms are
    // exact to better than 1e-5, and this runs for every frame of every note.
    const double x = kPi * std::min(cutoffHz, kRate / 3) / (2 * kRate);
    const double x2 = x * x;
    const double f = 2 * x * (1 - x2 / 6 * (1 - x2 / 20));
    for (int i = 0; i < 2; ++i) {
        low += f * band;
        high = in - low - damp_ * band;
        band += f * high;
    }
}

OnePole::OnePole(double cutoffHz) : a_(1 - std::exp(-kTau * cutoffHz / kRate)) {}

double OnePole::Low(double in) {
    z_ += a_ * (in - z_);
    return z_;
}

double Pluck(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Gate(double t, double attack, double length, double release) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    if (t < length) return 1;
    return std::max(0.0, 1 - (t - length) / release);
}

void MixAt(Buffer& out, const Buffer& in, std::size_t at, double gain, bool loop) {
    const std::size_t n = out.size();
    if (n == 0) return;
    for (std::size_t i = 0; i < in.size(); ++i) {
        std::size_t j = at + i;
        if (j >= n) {
            if (!loop) break;
            j %= n;
        }
        out[j] += in[i] * gain;
    }
}

double Peak(const Buffer& b) {
    double most = 0;
    for (const double v : b) most = std::max(most, std::abs(v));
    return most;
}

double Energy(const Buffer& b) {
    double sum = 0;
    for (const double v : b) sum += v * v;
    return sum;
}

void Normalise(Buffer& b, double peak) {
    const double most = Peak(b);
    if (most == 0) return;
    for (double& v : b) v *= peak / most;
}

void SetLoudness(std::initializer_list<Buffer*> channels, double lufs, Meter meter) {
    const std::vector<Buffer*> out(channels);
    std::vector<Buffer> original;
    for (const Buffer* c : out) original.push_back(*c);
    auto measure = [&] {
        const Buffer& left = *out.front();
        const Buffer& right = *out.back();
        return meter == Meter::Integrated ? loudness::Integrated(left, right, kRate)
                                          : loudness::LoudestWindow(left, right, kRate);
    };
    // The limiter makes the level grow more slowly than the gain, so a few
    // corrections are needed where it works.
    double gain = 1;
    for (int pass = 0; pass < 12; ++pass) {
        for (std::size_t c = 0; c < out.size(); ++c) {
            for (std::size_t i = 0; i < original[c].size(); ++i) (*out[c])[i] = SoftLimit(original[c][i] * gain);
        }
        const double now = measure();
        if (!std::isfinite(now) || std::abs(now - lufs) < 0.02) return;
        gain *= std::pow(10.0, (lufs - now) / 20);
    }
}

void Settle(Buffer& b, double hz, std::size_t edge) {
    OnePole low(hz);
    for (double& v : b) v -= low.Low(v);
    Fade(b, edge, edge);
}

void LowPass(Buffer& b, double hz) {
    Filter first(0.5412), second(1.3066);  // the two stages of a fourth-order Butterworth
    for (double& v : b) {
        first.Run(v, hz);
        second.Run(first.low, hz);
        v = second.low;
    }
}

void Fade(Buffer& b, std::size_t in, std::size_t out) {
    in = std::min(in, b.size());
    out = std::min(out, b.size());
    for (std::size_t i = 0; i < in; ++i) b[i] *= static_cast<double>(i) / in;
    for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / out;
}

void LoopEcho(Buffer& b, std::size_t delay, double feedback, double mix) {
    const std::size_t n = b.size();
    if (n == 0 || delay == 0) return;
    Buffer wet(n, 0.0);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t from = (i + n - delay % n) % n;
            wet[i] = (b[from] + wet[from]) * feedback;
        }
    }
    for (std::size_t i = 0; i < n; ++i) b[i] += wet[i] * mix;
}

std::vector<std::int16_t> MonoAsPairs(const Buffer& b, std::size_t samples) {
    std::vector<std::int16_t> out(samples);
    for (std::size_t i = 0; i < samples; ++i) out[i] = ToSample(i / 2 < b.size() ? b[i / 2] : 0.0);
    return out;
}

std::vector<std::int16_t> Stereo(const Buffer& left, const Buffer& right, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        out[2 * i] = ToSample(i < left.size() ? left[i] : 0.0);
        out[2 * i + 1] = ToSample(i < right.size() ? right[i] : 0.0);
    }
    return out;
}

}  // namespace assetgen::synth
