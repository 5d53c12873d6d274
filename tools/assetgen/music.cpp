#include "assetgen/music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "assetgen/instruments.h"
#include "assetgen/rng.h"

namespace assetgen {

namespace {

using namespace synth;
using namespace instrument;

// The arpeggios and hats of the two songs sit this much (5 dB) above the
// level they were first mixed at: the bass and kick had buried them, and on
// small speakers they carry the songs.
constexpr double kLift = 1.78;

// A low shelf, some 3 dB down from 30 to 80 Hz: part of the signal under
// 120 Hz taken away (a little more than 3 dB of it, as the low pass's
// phase makes up some of the difference near its corner). It runs round
// the loop twice and keeps the second round, so the filter enters the
// loop's start with the state its end leaves.
void LowCut(Buffer& b) {
    constexpr double kKeep = 0.6;
    Filter low(0.7071);
    Buffer out(b.size());
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < b.size(); ++i) {
            low.Run(b[i], 120);
            out[i] = b[i] - (1 - kKeep) * low.low;
        }
    }
    b = std::move(out);
}

// ---- A loop being written: notes placed by beat on buses, mixed round a
// circle of exactly `frames` frames.

class Loop {
public:
    Loop(std::size_t frames, double beats) : frames_(frames), perBeat_(frames / beats) {
        for (auto& bus : buses_) bus = {Buffer(frames, 0.0), Buffer(frames, 0.0)};
    }
    enum Bus { kDrums, kBass, kPad, kEcho, kBusCount };

    double BeatSeconds() const { return perBeat_ / kRate; }
    void Put(Bus bus, double beat, const Buffer& note, double gain, double pan) {
        const auto at = static_cast<std::size_t>(std::llround(beat * perBeat_)) % frames_;
        // Equal-power pan, -1 left to 1 right.
        const double a = (pan + 1) * kPi / 4;
        MixAt(buses_[bus].left, note, at, gain * std::cos(a), true);
        MixAt(buses_[bus].right, note, at, gain * std::sin(a), true);
    }
    StereoBuffers Mix(double echoBeats, double feedback, double peak) {
        const auto delay = static_cast<std::size_t>(echoBeats * perBeat_);
        LoopEcho(buses_[kEcho].left, delay, feedback, 0.6);
        LoopEcho(buses_[kEcho].right, delay + delay / 7, feedback, 0.6);  // a little wider on the right
        StereoBuffers out{Buffer(frames_, 0.0), Buffer(frames_, 0.0)};
        for (const auto& bus : buses_) {
            for (std::size_t i = 0; i < frames_; ++i) {
                out.left[i] += bus.left[i];
                out.right[i] += bus.right[i];
            }
        }
        // Take 3 dB off under 80 Hz, where small speakers give nothing and
        // the kick and bass would otherwise hold most of the energy; then
        // remove any offset and scale both channels alike.
        for (Buffer* ch : {&out.left, &out.right}) {
            LowCut(*ch);
            double mean = 0;
            for (const double v : *ch) mean += v;
            mean /= static_cast<double>(frames_);
            for (double& v : *ch) v -= mean;
        }
        double most = 1e-9;
        for (std::size_t i = 0; i < frames_; ++i) most = std::max({most, std::abs(out.left[i]), std::abs(out.right[i])});
        for (std::size_t i = 0; i < frames_; ++i) {
            out.left[i] *= peak / most;
            out.right[i] *= peak / most;
        }
        return out;
    }

private:
    std::size_t frames_;
    double perBeat_;
    std::array<StereoBuffers, kBusCount> buses_;
};

struct Chord {
    int root;                 // bass root, MIDI
    std::array<int, 3> tones; // pad voicing, MIDI
};

void Drums(Loop& loop, Rng& rng, int bar, std::initializer_list<int> kicks, std::initializer_list<int> snares,
           int hatEvery, double hatGain, bool rimInstead = false, double hatDecay = 0.025, double kickGain = 0.9) {
    const double b0 = bar * 4.0;
    static const Buffer kick = Kick();
    static const Buffer rim = Rim();
    for (const int s : kicks) loop.Put(Loop::kDrums, b0 + s / 4.0, kick, kickGain, 0);
    for (const int s : snares) {
        if (rimInstead) {
            loop.Put(Loop::kDrums, b0 + s / 4.0, rim, 0.35, 0.2);
        } else {
            loop.Put(Loop::kDrums, b0 + s / 4.0, Snare(rng), 0.55, 0.05);
        }
    }
    if (hatEvery > 0) {
        for (int s = 0; s < 16; s += hatEvery) {
            const double accent = (s % 4 == 2) ? 1.0 : 0.6;
            loop.Put(Loop::kDrums, b0 + s / 4.0, Hat(rng, hatDecay), hatGain * accent, 0.35);
        }
    }
}

}  // namespace

// A fill over the last bar, so the return to the sparse opening sounds
// meant: snares building through beats two and three, toms falling through
// the fourth; a crash on the first beat of the loop carries it home.
void LastBarFill(Loop& loop, Rng& rng, int bar) {
    const double b0 = bar * 4.0;
    static const Buffer kick = Kick();
    loop.Put(Loop::kDrums, b0, kick, 0.9, 0);
    loop.Put(Loop::kDrums, b0 + 2.5, kick, 0.8, 0);
    for (int s = 0; s < 4; s += 2) loop.Put(Loop::kDrums, b0 + s / 4.0, Hat(rng, 0.025), 0.3 * kLift, 0.35);
    for (int s = 4; s < 12; ++s) loop.Put(Loop::kDrums, b0 + s / 4.0, Snare(rng), 0.22 + 0.035 * (s - 4), 0.05);
    const double toms[] = {50, 47, 43, 40};
    for (int k = 0; k < 4; ++k) loop.Put(Loop::kDrums, b0 + 3 + k / 4.0, Tom(rng, toms[k]), 0.55, 0.4 - 0.25 * k);
    loop.Put(Loop::kDrums, 0, Hat(rng, 0.45), 0.3, -0.25);
}

StereoBuffers LevelLoop(std::size_t frames) {
    constexpr int kBars = 32;
    Loop loop(frames, kBars * 4);
    Rng rng("level3");
    const Chord chords[] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}, {40, {55, 59, 64}}};
    const double beat = loop.BeatSeconds();
    // The lead's phrase over bars 16-23, two bars to each chord: a falling
    // motif, answered higher over F, climbing over G, and left open on E so
    // the echo that follows can resolve it.
    struct MelodyNote { double beat, length; int midi; };
    const MelodyNote melody[] = {
        {0, 1.5, 76},  {1.5, 0.5, 74},  {2, 1, 72},    {3, 1, 74},    {4, 3, 76},                    // Am
        {8, 1.5, 72},  {9.5, 0.5, 69},  {10, 1, 72},   {11, 1, 77},   {12, 3, 76},                   // F
        {16, 1.5, 79}, {17.5, 0.5, 76}, {18, 1, 74},   {19, 1, 71},   {20, 2, 74},  {22, 1, 67},    // G
        {24, 1.5, 76}, {25.5, 0.5, 79}, {26, 1, 76},   {27, 1, 74},   {28, 1, 71},  {29, 1, 74},
        {30, 2, 76},                                                                                 // Em
    };
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[(bar / 2) % 4];
        const double b0 = bar * 4.0;
        // Bass: a low, syncopated figure on the chord's root and fifth.
        const int steps[] = {0, 3, 6, 8, 10, 13};
        const int offsets[] = {0, 0, 12, 0, 7, 12};
        for (int k = 0; k < 6; ++k) {
            const double len = (k == 5 ? 3 : 2) * beat / 4 * 0.9;
            loop.Put(Loop::kBass, b0 + steps[k] / 4.0, Bass(chord.root + offsets[k], len, 0.5), k == 0 ? 0.39 : 0.3, -0.05);
        }
        // Pad: each chord held for two bars.
        if (bar % 2 == 0) {
            for (int v = 0; v < 3; ++v) loop.Put(Loop::kPad, b0, Pad(chord.tones[v], 8 * beat), 0.12, -0.5 + 0.5 * v);
        }
        // Drums: sparse at first, a full groove in the middle, a break near
        // the end, and the fill in the last bar.
        if (bar < 8) {
            Drums(loop, rng, bar, {0}, {4, 12}, 2, 0.36 * kLift, true);
        } else if (bar >= 24 && bar < 28) {
            Drums(loop, rng, bar, {}, {12}, 4, 0.28 * kLift);
        } else if (bar == kBars - 1) {
            LastBarFill(loop, rng, bar);
        } else {
            Drums(loop, rng, bar, {0, 10}, {4, 12}, 2, 0.45 * kLift);
        }
        // Arpeggio through the chord in sixteenths, from bar 8.
        if (bar >= 8) {
            const int pattern[] = {0, 1, 2, 1, 2, 0, 1, 2};
            for (int s = 0; s < 16; ++s) {
                const int tone = chord.tones[pattern[s % 8]] + (s >= 8 && bar % 4 == 3 ? 12 : 0);
                loop.Put(Loop::kEcho, b0 + s / 4.0, Pluck(tone + 12, 0.09), 0.2 * kLift, s % 2 == 0 ? -0.35 : 0.35);
            }
        }
    }
    for (const MelodyNote& m : melody) {
        loop.Put(Loop::kEcho, 64 + m.beat, Lead(m.midi, m.midi, m.length * beat * 0.9, 0), 0.16, 0.1);
        loop.Put(Loop::kEcho, 96 + m.beat, Pluck(m.midi, 0.25), 0.12, -0.1);  // echoed quietly later
    }
    return loop.Mix(0.75, 0.35, 0.8);
}

StereoBuffers AlertLoop(std::size_t frames) {
    constexpr int kBars = 24;
    Loop loop(frames, kBars * 4);
    Rng rng("alert3");
    const Chord chords[] = {{38, {62, 65, 69}}, {34, {62, 65, 70}}, {36, {60, 64, 67}}, {33, {61, 64, 69}}};
    const double beat = loop.BeatSeconds();
    const Buffer crash = Hat(rng, 0.5);
    // The alert is driven by a kick on every beat and a bass on every
    // eighth, both under 250 Hz; left as loud as the level's they held over
    // 80 % of its energy there and it fell 4 dB on small speakers. So the
    // kick sits 6 dB under the level's, the bass drops its square an octave
    // down (27-37 Hz, felt more than heard), and what plays above the bass
    // is lifted: the stabs 6 dB, the siren 3 dB, the arpeggio 4 dB and the
    // hats 1.5 dB over the level song's lift.
    constexpr double kKick = 0.5, kStab = 2.0, kSiren = 1.4, kArpeggio = 1.6, kHats = 1.2;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chords[bar % 4];
        const double b0 = bar * 4.0;
        // Driving eighths, root and octave.
        for (int e = 0; e < 8; ++e) {
            loop.Put(Loop::kBass, b0 + e / 2.0, Bass(chord.root + (e % 2 == 1 ? 12 : 0), beat / 2 * 0.8, 0.9, 0), 0.34, 0);
        }
        // An open hat on every off-beat pushes the groove forward.
        for (int k = 0; k < 4; ++k) loop.Put(Loop::kDrums, b0 + k + 0.5, Hat(rng, 0.09), 0.3, -0.3);
        // Sixteenth hats that ring a little longer than the groove's, so they
        // are heard over the driving bass.
        Drums(loop, rng, bar, {0, 4, 8, 12}, {4, 12}, 1, 0.16 * kLift * kHats, false, 0.04, 0.9 * kKick);
        if (bar % 8 == 0) loop.Put(Loop::kDrums, b0, crash, 0.35, -0.3);
        // Stabs on the off-beats.
        for (int k = 0; k < 4; ++k) {
            for (int v = 0; v < 3; ++v) loop.Put(Loop::kPad, b0 + k + 0.5, Pluck(chord.tones[v], 0.06), 0.09 * kStab, -0.4 + 0.4 * v);
        }
        // A siren over the top from bar 8: a rising and falling pair.
        if (bar >= 8) {
            const int hi = bar % 2 == 0 ? 74 : 72;
            loop.Put(Loop::kEcho, b0, Lead(hi - 5, hi, 2 * beat * 0.95, 0.15), 0.13 * kSiren, 0.2);
            loop.Put(Loop::kEcho, b0 + 2, Lead(hi, hi - 5, 2 * beat * 0.95, 0.15), 0.13 * kSiren, 0.2);
        }
        if (bar >= 16) {
            for (int s = 0; s < 16; ++s) {
                loop.Put(Loop::kEcho, b0 + s / 4.0, Pluck(chord.tones[s % 3] + 12, 0.05), 0.06 * kLift * kArpeggio, s % 2 ? 0.4 : -0.4);
            }
        }
    }
    return loop.Mix(0.5, 0.3, 0.82);
}

StereoBuffers DrumLoop(std::size_t frames, int variant) {
    Loop loop(frames, 4);
    Rng rng(variant == 1 ? "drums_1" : "drums_2");
    if (variant == 1) {
        Drums(loop, rng, 0, {0, 8}, {4, 12}, 2, 0.25);
    } else {
        Drums(loop, rng, 0, {0, 3, 10}, {4, 12, 15}, 1, 0.2);
    }
    return loop.Mix(0.75, 0.0, 0.8);
}

StereoBuffers Beeps(std::size_t frames) {
    Loop loop(frames, 4);
    Buffer ping(Frames(0.9));
    for (std::size_t i = 0; i < ping.size(); ++i) {
        const double t = Seconds(i);
        ping[i] = std::sin(kTau * 1180 * t) * synth::Pluck(t, 0.003, 0.18);
    }
    loop.Put(Loop::kEcho, 0, ping, 0.5, -0.3);
    loop.Put(Loop::kEcho, 2, ping, 0.35, 0.3);
    return loop.Mix(0.5, 0.45, 0.6);
}

StereoBuffers Static(std::size_t frames) {
    Rng rng("noise_1");
    StereoBuffers out{Buffer(frames), Buffer(frames)};
    Filter l(0.8), r(0.8);
    double flutter = 1;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = Seconds(i);
        if (i % 600 == 0) flutter = 0.5 + 0.5 * rng.Unit();
        const double crackle = rng.Chance(0.002) ? rng.Signed() * 3 : 0;
        l.Run(rng.Signed() + crackle, 2200);
        r.Run(rng.Signed() + crackle, 2000);
        const double env = Gate(t, 0.05, Seconds(frames) - 0.2, 0.2) * flutter;
        out.left[i] = l.band * env;
        out.right[i] = r.band * env;
    }
    Normalise(out.left, 0.5);
    Normalise(out.right, 0.5);
    return out;
}

StereoBuffers GuardCall(std::size_t frames) {
    Buffer b(frames, 0.0);
    // Vowel formants (Hz) at the start and end of each shout.
    struct Shout { double at, length, pitch, rise; double f1a, f2a, f1b, f2b; };
    const Shout shouts[] = {{0.05, 0.35, 150, 1.25, 500, 1800, 300, 2200},   // "hey"
                            {0.85, 0.45, 140, 1.45, 650, 1100, 600, 1300}};  // "huh?"
    for (const Shout& s : shouts) {
        Voice glottal(Wave::Saw);
        Filter f1(6), f2(8);
        const auto start = static_cast<std::size_t>(s.at * kRate);
        const std::size_t n = Frames(s.length + 0.1);
        for (std::size_t i = 0; i < n && start + i < frames; ++i) {
            const double t = Seconds(i), x = std::min(t / s.length, 1.0);
            const double src = glottal.Next(s.pitch * (1 + (s.rise - 1) * x * x));
            f1.Run(src, s.f1a + (s.f1b - s.f1a) * x);
            f2.Run(src, s.f2a + (s.f2b - s.f2a) * x);
            b[start + i] += (f1.band + 0.6 * f2.band) * Gate(t, 0.03, s.length, 0.08);
        }
    }
    Normalise(b, 0.7);
    return {b, b};
}

Buffer Jingle(std::size_t frames) {
    Buffer b(frames, 0.0);
    const int notes[] = {60, 64, 67, 72};
    for (int k = 0; k < 4; ++k) {
        MixAt(b, Pluck(notes[k], 0.18), Frames(0.12 * k), 0.5, false);
    }
    for (const int tone : {60, 64, 67, 72}) MixAt(b, Pad(tone, 1.6), Frames(0.5), 0.25, false);
    MixAt(b, Lead(72, 79, 1.2, 0.08), Frames(0.5), 0.3, false);
    Fade(b, 8, frames / 4);
    Normalise(b, 0.7);
    return b;
}

}  // namespace assetgen
