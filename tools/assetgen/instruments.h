#pragma once

#include "assetgen/rng.h"
#include "assetgen/synth.h"

// The music's instruments: each renders one note, release included, as a
// mono buffer that starts and ends at zero, so notes placed anywhere in a
// mix never leave a step behind them.
namespace assetgen::instrument {

// A filtered saw and a square an octave under it at `sub` (the saw is at
// 0.6); `bright` opens the filter on the attack.
synth::Buffer Bass(double midi, double length, double bright, double sub = 0.4);
// Two detuned saws under a slowly moving filter, swelling in and out.
synth::Buffer Pad(double midi, double length);
// A short square pluck, its filter closing as it fades.
synth::Buffer Pluck(double midi, double decay);
// A lead voice gliding from `from` to `to` over `glide` seconds, with
// vibrato once the note has settled.
synth::Buffer Lead(double from, double to, double length, double glide);
synth::Buffer Kick();
synth::Buffer Snare(Rng& rng);
synth::Buffer Hat(Rng& rng, double decay);
synth::Buffer Rim();
// A drum tuned to `midi`: a falling tone under a skin of noise.
synth::Buffer Tom(Rng& rng, double midi);

}  // namespace assetgen::instrument
