#pragma once

#include <cstddef>
#include <span>
#include <vector>

// A small loudness meter after ITU-R BS.1770: both channels K-weighted (a
// high shelf and a high pass), their mean squares summed, read in LUFS.
// Both the generator, which sets every sound to its class's level, and its
// tests read the sounds through this one meter.
namespace assetgen::loudness {

inline constexpr double kWindowSeconds = 0.4;

// The loudest 400 ms window of a sound (the momentary loudness at its
// peak), the level an effect is judged by. A sound shorter than the window
// is measured with silence after it: a short sound carries less energy and
// is heard as quieter.
double LoudestWindow(std::span<const double> left, std::span<const double> right, double rate);

// Integrated loudness over the whole signal: 400 ms blocks every 100 ms,
// gated at -70 LUFS and then 10 LU below the mean of the blocks that pass.
// Music is judged by it. Returns -inf when every block is gated away.
double Integrated(std::span<const double> left, std::span<const double> right, double rate);

// The signal as a small speaker gives it, which has nothing under `hz`: a
// second-order (Butterworth) high pass. Sounds meant to be heard on any
// speaker are also measured through it.
std::vector<double> HighPassed(std::span<const double> signal, double hz, double rate);

}  // namespace assetgen::loudness
