#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "assetgen/rng.h"

// Sound building blocks: oscillators, envelopes, filters and mixing into
// buffers of frames at 44100 Hz. Signals are doubles in about [-1, 1].
namespace assetgen::synth {

inline constexpr double kRate = 44100.0;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTau = 2 * kPi;

using Buffer = std::vector<double>;

inline std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * kRate); }
inline double Seconds(std::size_t frames) { return static_cast<double>(frames) / kRate; }
double NoteHz(double midi);

enum class Wave { Sine, Square, Saw, Triangle };
// One cycle over phase 0..1, band-limited at the edges (polyBLEP) for the
// square and saw.
double Osc(Wave wave, double phase, double step, double duty = 0.5);

// A running oscillator whose frequency may change every frame.
class Voice {
public:
    explicit Voice(Wave wave, double duty = 0.5) : wave_(wave), duty_(duty) {}
    double Next(double hz);

private:
    Wave wave_;
    double duty_;
    double phase_ = 0;
};

// Chamberlin state-variable filter; cutoff may change every frame.
class Filter {
public:
    explicit Filter(double resonance = 0.7) : damp_(1.0 / resonance) {}
    void Run(double in, double cutoffHz);
    double low = 0, band = 0, high = 0;

private:
    double damp_;
};

// One-pole smoothing, for DC removal and gentle tone shaping.
class OnePole {
public:
    explicit OnePole(double cutoffHz);
    double Low(double in);
    double High(double in) { return in - Low(in); }

private:
    double a_;
    double z_ = 0;
};

// Linear attack, then exponential decay to silence with the given time
// constant (seconds), t in seconds.
double Pluck(double t, double attack, double decay);
// Attack, hold at 1 until `length`, then release (all seconds).
double Gate(double t, double attack, double length, double release);

// Mixes `in` into `out` from frame `at`, wrapping round the end when `loop`
// (so a loop's tails land at its start), else cut off at the end.
void MixAt(Buffer& out, const Buffer& in, std::size_t at, double gain, bool loop);

// Scales so the largest magnitude is `peak`.
void Normalise(Buffer& b, double peak);
// The largest magnitude.
double Peak(const Buffer& b);
// The sum of the squares of the samples.
double Energy(const Buffer& b);

// How a sound's level is read: an effect by its loudest window, music by
// its integrated loudness (see loudness.h).
enum class Meter { LoudestWindow, Integrated };
// Scales the channels alike so the meter reads `lufs` (a mono sound is one
// channel, heard on both sides). Peaks that the gain would push past full
// scale are rounded off softly instead of clipped.
void SetLoudness(std::initializer_list<Buffer*> channels, double lufs, Meter meter);
// The magnitude up to which SetLoudness leaves a sample as the gain makes
// it: only what lies above is rounded off.
inline constexpr double kLimiterKnee = 0.78;

// Removes any offset and rumble below `hz` (one pole), then closes both
// ends at zero over `edge` frames, so a sound never starts or stops on a
// step.
void Settle(Buffer& b, double hz, std::size_t edge);
// How a mono effect is settled on its way to its file: its offset and
// rumble under kSettleHz taken away and its ends closed over kSettleEdge
// frames (short closes, so the attack of a blow survives them), once before
// it is brought to its level and again after each of the kLevelRounds
// rounds that bring it there.
inline constexpr double kSettleHz = 20;
inline constexpr std::size_t kSettleEdge = 16;
inline constexpr int kLevelRounds = 2;
// Rolls off everything above `hz` at 24 dB an octave (two low passes
// without resonance, one after the other), for noise whose top would hiss.
void LowPass(Buffer& b, double hz);
// Short fades at both ends so a sound starts and stops without a click.
void Fade(Buffer& b, std::size_t in, std::size_t out);
// A feedback echo, run round a loop twice so the tail that crosses the end
// is present at the start.
void LoopEcho(Buffer& b, std::size_t delay, double feedback, double mix);

// File samples: a mono sound whose frames are each written twice (the sound
// layer plays every buffer as interleaved stereo), and true stereo.
std::vector<std::int16_t> MonoAsPairs(const Buffer& b, std::size_t samples);
std::vector<std::int16_t> Stereo(const Buffer& left, const Buffer& right, std::size_t frames);

}  // namespace assetgen::synth
