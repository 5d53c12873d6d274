#pragma once

#include <cstddef>
#include <vector>

// Where a sound's energy lies: the power over frequency of a stretch of it (a
// Hann window, zero padding to a power of two, a radix-2 FFT). The
// generator's measurement table and its tests read sounds through it.
namespace assetgen::measure {

// How a stretch is cut out: tapered (Hann) for a stretch inside a longer sound,
// or whole for a sound that starts and ends at rest, whose first
// milliseconds a taper would all but hide.
enum class Window { Hann, Whole };

class FrequencyPower {
public:
    // One window over frames [from, to) of `signal`.
    FrequencyPower(const std::vector<double>& signal, std::size_t from, std::size_t to, double rate, Window window = Window::Hann);
    // The mean of windows of `segment` frames, half overlapping, over the
    // whole signal: for long signals such as the music.
    static FrequencyPower Averaged(const std::vector<double>& signal, double rate, std::size_t segment);

    // Energy between lo and hi Hz.
    double Band(double lo, double hi) const;
    double Total() const { return Band(0, rate_); }
    double Share(double lo, double hi) const;
    double Centroid() const;

    // Where the frequency power peaks, after smoothing over `width` Hz so that one
    // noisy bin does not decide it.
    double PeakHz(double width) const;

    // How much of the energy around the strongest bin above `lo` Hz sits
    // within 20 Hz of it (against 200 Hz): near 1 for a pure tone, small
    // for filtered noise however resonant.
    double Tonality(double lo) const;

    // The geometric mean of the power between lo and hi Hz over its
    // arithmetic mean: about 0.56 for white noise (its bins scatter), near
    // 0 for a tone or a narrow resonance.
    double Flatness(double lo, double hi) const;

    // The quality of the strongest peak above `lo` Hz, smoothed over 30 Hz:
    // its frequency over the width at half its power.
    double ResonanceQ(double lo) const;

private:
    FrequencyPower(double rate, std::size_t size);
    void Add(const std::vector<double>& signal, std::size_t from, std::size_t to, Window window);
    std::vector<double> Smoothed(double width) const;

    double rate_;
    double binHz_;
    std::vector<double> power_;
};

// `signal` with everything outside lo..hi Hz taken away, with no delay (the
// frequency power of the whole signal, cut and turned back).
std::vector<double> BandPassed(const std::vector<double>& signal, double lo, double hi, double rate);

}  // namespace assetgen::measure
