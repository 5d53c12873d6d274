/*
 * Renders single notes for the music. Each function sizes a buffer a little past the note so there
 * is room for a tail, then runs `synth` oscillators, filters and envelopes frame by frame and
 * writes the filtered, enveloped sample. Most voices end through `Closed`, which fades the last 4
 * ms; `Kick` and `Tom` fade a longer stretch themselves. The drum voices draw noise from the
 * caller's `Rng`, so their sound depends on, and advances, the state the caller passes in.
 * `synth::Pluck` is always written out in full because this namespace's own `Pluck` would
 * otherwise be found first.
 */
#include "assetgen/instruments.h"

#include <algorithm>
#include <cmath>

namespace assetgen::instrument {

namespace {

using namespace synth;

// Every note closes on a short fade, whatever its envelope left.
Buffer Closed(Buffer b) {
    Fade(b, 0, Frames(0.004));
    return b;
}

}  // namespace

// The buffer runs 0.08 s past `length`, more than the 0.06 given to `Gate` as its last argument,
// so the buffer's end does not cut the tail short.
Buffer Bass(double midi, double length, double bright, double sub) {
    const std::size_t n = Frames(length + 0.08);
    Buffer b(n);
    Voice saw(Wave::Saw), square(Wave::Square, 0.5);
    Filter f(1.6);
    const double hz = NoteHz(midi);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        // `hz * 0.5` puts the square an octave under the saw; `sub` sets its level against the
        // saw's fixed 0.6.
        const double tone = 0.6 * saw.Next(hz) + sub * square.Next(hz * 0.5);
        // The cutoff sits at 180 Hz and rises by up to `bright` × 1600 Hz while the pluck envelope
        // is high, so only the attack sounds bright; `f.low` is the low-pass output.
        f.Run(tone, 180 + bright * 1600 * synth::Pluck(t, 0.002, 0.09));
        b[i] = f.low * Gate(t, 0.004, length, 0.06);
    }
    return Closed(b);
}

Buffer Pad(double midi, double length) {
    const std::size_t n = Frames(length + 0.8);
    Buffer b(n);
    Voice a(Wave::Saw), c(Wave::Saw);
    Filter f(0.8);
    const double hz = NoteHz(midi);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        // Detuned by ±0.3%, the saws beat slowly: at 220 Hz they are 220.66 and 219.34 Hz, 1.32 Hz
        // apart. The cutoff swings between 600 and 1200 Hz once every 4 s.
        f.Run(0.5 * a.Next(hz * 1.003) + 0.5 * c.Next(hz * 0.997), 900 + 300 * std::sin(kTau * 0.25 * t));
        b[i] = f.low * Gate(t, 0.4, length, 0.8);
    }
    return Closed(b);
}

Buffer Pluck(double midi, double decay) {
    // The buffer is four decay times long.
    const std::size_t n = Frames(decay * 4);
    Buffer b(n);
    Voice v(Wave::Square, 0.25);
    Filter f(1.2);
    const double hz = NoteHz(midi);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double env = synth::Pluck(t, 0.002, decay);
        // One envelope shapes both level and cutoff (1200 Hz up to 7700 Hz), so the note darkens
        // as it fades.
        f.Run(v.Next(hz), 1200 + 6500 * env);
        b[i] = f.low * env;
    }
    return Closed(b);
}

Buffer Lead(double from, double to, double length, double glide) {
    const std::size_t n = Frames(length + 0.15);
    Buffer b(n);
    Voice v(Wave::Square, 0.4), s(Wave::Saw);
    Filter f(1.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        // `g` ramps from 0 to 1 over `glide` seconds; a glide of 0 starts at `to` and never
        // divides by zero. From 60 to 64 with a 0.1 s glide, the note is at 62 when t is 0.05 s.
        const double g = glide > 0 ? std::min(t / glide, 1.0) : 1.0;
        // The vibrato is added to the MIDI note before `NoteHz`, so it is ±0.18 semitone at 5.5
        // Hz.
        const double vib = t > 0.18 ? 0.18 * std::sin(kTau * 5.5 * t) : 0;
        const double hz = NoteHz(from + (to - from) * g + vib);
        f.Run(0.6 * v.Next(hz) + 0.4 * s.Next(hz), 2600);
        b[i] = f.low * Gate(t, 0.01, length, 0.12);
    }
    return Closed(b);
}

Buffer Kick() {
    const std::size_t n = Frames(0.35);
    Buffer b(n);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        // The phase is summed frame by frame because the frequency changes over time; the pitch
        // falls from 155 Hz at the start toward 45 Hz, with a 30 ms time constant.
        phase += (45 + 110 * std::exp(-t / 0.03)) / kRate;
        b[i] = std::sin(kTau * phase) * synth::Pluck(t, 0.002, 0.12) +
               0.3 * std::sin(kTau * 2800 * t) * synth::Pluck(t, 0.0005, 0.002);  // the beater
    }
    // The body is still ringing at the end of the buffer: let it die away.
    Fade(b, 0, Frames(0.12));
    return b;
}

Buffer Snare(Rng& rng) {
    const std::size_t n = Frames(0.3);
    Buffer b(n);
    Filter f(0.9);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        f.Run(rng.Signed(), 2400);
        // Band- and high-passed noise around 2400 Hz gives the rattle, and a 190 Hz sine under a
        // shorter decay gives the body.
        b[i] = 0.9 * (f.band + 0.5 * f.high) * synth::Pluck(t, 0.001, 0.07) +
               0.5 * std::sin(kTau * 190 * t) * synth::Pluck(t, 0.001, 0.04);
    }
    return Closed(b);
}

Buffer Hat(Rng& rng, double decay) {
    const std::size_t n = Frames(decay * 6);
    Buffer b(n);
    Filter sizzle(0.8), body(1.2);
    for (std::size_t i = 0; i < n; ++i) {
        // One noise sample per frame feeds both filters, so the body and the sizzle come from the
        // same noise.
        const double noise = rng.Signed();
        sizzle.Run(noise, 7500);
        body.Run(noise, 4200);
        // Metal between 3 and 6 kHz carries the hat through the mix; the
        // sizzle above only adds air.
        b[i] = (1.1 * body.band + 0.6 * sizzle.high) * synth::Pluck(Seconds(i), 0.0005, decay);
    }
    return Closed(b);
}

Buffer Rim() {
    const std::size_t n = Frames(0.06);
    Buffer b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        b[i] = (std::sin(kTau * 1700 * t) + 0.6 * std::sin(kTau * 820 * t)) * synth::Pluck(t, 0.0005, 0.012);
    }
    return Closed(b);
}

Buffer Tom(Rng& rng, double midi) {
    const std::size_t n = Frames(0.4);
    Buffer b(n);
    Filter skin(1.0);
    double phase = 0;
    const double hz = NoteHz(midi);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        // The pitch starts at 1.5 × `hz` and settles to `hz` within a few tens of ms: at MIDI 45
        // (110 Hz) it starts at 165 Hz.
        phase += hz * (1 + 0.5 * std::exp(-t / 0.02)) / kRate;
        skin.Run(rng.Signed(), 1800);
        b[i] = std::sin(kTau * phase) * synth::Pluck(t, 0.001, 0.11) + 0.35 * skin.band * synth::Pluck(t, 0.0005, 0.02);
    }
    // Like `Kick`, this fades over 0.1 s instead of `Closed`'s 4 ms.
    Fade(b, 0, Frames(0.1));
    return b;
}

}  // namespace assetgen::instrument
