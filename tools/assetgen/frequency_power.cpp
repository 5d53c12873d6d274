/*
 * Measures the power spectra of sample buffers. A FrequencyPower sums squared FFT magnitudes for
 * the bins below half its power-of-two size over one or more Add calls: either one zero-padded
 * span, or Averaged's half-overlapping Hann segments. Its queries read band power, centroid, peak,
 * tonality, flatness and resonance off those sums. BandPassed stands apart, cutting a signal to a
 * band in the frequency domain and transforming it back.
 */
#include "assetgen/frequency_power.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace assetgen::measure {

namespace {

using Complex = std::complex<double>;

std::size_t PowerOfTwo(std::size_t n) {
    std::size_t size = 1;
    while (size < n) size *= 2;
    return size;
}

// In-place radix-2 FFT; x.size() must be a power of two, and the inverse is left unscaled by 1/n.
void Fft(std::vector<Complex>& x, bool inverse) {
    const std::size_t n = x.size();
    // Bit-reversal reorder: j holds i with its bits reversed, stepped by adding one from the top
    // bit, and swapping only when i < j moves each pair once.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    const double sign = inverse ? 1 : -1;
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const Complex step = std::polar(1.0, sign * 2 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            Complex w = 1;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const Complex u = x[i + k], v = x[i + k + len / 2] * w;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

}  // namespace

FrequencyPower::FrequencyPower(double rate, std::size_t size) : rate_(rate), binHz_(rate / static_cast<double>(size)), power_(size / 2, 0.0) {}

// The span, clamped to the signal, is zero-padded to a power of two of at least 4096 points, so
// 5000 samples use 8192 and 100 samples use 4096.
FrequencyPower::FrequencyPower(const std::vector<double>& signal, std::size_t from, std::size_t to, double rate, Window window)
    : FrequencyPower(rate, PowerOfTwo(std::max<std::size_t>(std::min(to, signal.size()) - std::min(from, to), 4096))) {
    Add(signal, from, to, window);
}

// Segments overlap by half and their power is summed: 10000 samples in 4096-point segments use
// starts 0, 2048 and 4096, dropping the tail past 8192. A signal no longer than one segment is
// taken whole.
FrequencyPower FrequencyPower::Averaged(const std::vector<double>& signal, double rate, std::size_t segment) {
    segment = PowerOfTwo(segment);
    FrequencyPower out(rate, segment);
    if (signal.size() <= segment) {
        out.Add(signal, 0, signal.size(), Window::Hann);
        return out;
    }
    for (std::size_t at = 0; at + segment <= signal.size(); at += segment / 2) out.Add(signal, at, at + segment, Window::Hann);
    return out;
}

void FrequencyPower::Add(const std::vector<double>& signal, std::size_t from, std::size_t to, Window window) {
    to = std::min(to, signal.size());
    const std::size_t n = to > from ? to - from : 0;
    std::vector<Complex> x(power_.size() * 2);
    for (std::size_t i = 0; i < n; ++i) {
        const double taper = window == Window::Whole
                                 ? 1.0
                                 : 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (static_cast<double>(i) + 0.5) / static_cast<double>(n));
        x[i] = signal[from + i] * taper;
    }
    Fft(x, false);
    for (std::size_t k = 0; k < power_.size(); ++k) power_[k] += std::norm(x[k]);
}

double FrequencyPower::Band(double lo, double hi) const {
    double sum = 0;
    for (std::size_t k = 0; k < power_.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz_;
        if (hz >= lo && hz < hi) sum += power_[k];
    }
    return sum;
}

double FrequencyPower::Share(double lo, double hi) const { return Band(lo, hi) / std::max(Total(), 1e-30); }

double FrequencyPower::Centroid() const {
    double weighted = 0;
    for (std::size_t k = 0; k < power_.size(); ++k) weighted += static_cast<double>(k) * binHz_ * power_[k];
    return weighted / std::max(Total(), 1e-30);
}

// Sums the 2·half+1 bins centred on each bin, leaving half bins at each end zero; at 48000 Hz and
// 4096 points a bin is about 11.7 Hz, so width 30 sums 3 bins.
std::vector<double> FrequencyPower::Smoothed(double width) const {
    const auto half = static_cast<std::size_t>(width / 2 / binHz_);
    std::vector<double> out(power_.size(), 0.0);
    for (std::size_t k = half; k + half < power_.size(); ++k) {
        for (std::size_t j = k - half; j <= k + half; ++j) out[k] += power_[j];
    }
    return out;
}

double FrequencyPower::PeakHz(double width) const {
    const std::vector<double> smooth = Smoothed(width);
    const auto top = std::max_element(smooth.begin(), smooth.end()) - smooth.begin();
    return static_cast<double>(top) * binHz_;
}

double FrequencyPower::Tonality(double lo) const {
    std::size_t top = 0;
    // Bin 0 starts as the best, so it is kept if it outweighs every bin from lo up.
    for (auto k = static_cast<std::size_t>(lo / binHz_); k < power_.size(); ++k) {
        if (power_[k] > power_[top]) top = k;
    }
    auto around = [&](double hz) {
        const auto reach = static_cast<std::size_t>(hz / binHz_);
        double sum = 0;
        for (std::size_t j = top > reach ? top - reach : 0; j <= std::min(top + reach, power_.size() - 1); ++j) sum += power_[j];
        return sum;
    };
    // Power within 20 Hz of the peak over power within 200 Hz of it: near 1 for a narrow tone,
    // lower for broad noise.
    return around(20) / std::max(around(200), 1e-30);
}

double FrequencyPower::Flatness(double lo, double hi) const {
    double logs = 0, sum = 0;
    std::size_t bins = 0;
    for (std::size_t k = 0; k < power_.size(); ++k) {
        const double hz = static_cast<double>(k) * binHz_;
        if (hz < lo || hz >= hi) continue;
        logs += std::log(std::max(power_[k], 1e-30));
        sum += power_[k];
        ++bins;
    }
    if (bins == 0 || sum <= 0) return 0;
    // Geometric over arithmetic mean: 1 for a flat band, towards 0 for a peaky one.
    return std::exp(logs / static_cast<double>(bins)) / (sum / static_cast<double>(bins));
}

// Peak frequency of the 30 Hz-smoothed spectrum from lo up, over the width of the run above half
// its height; a 200 Hz peak 50 Hz wide gives Q 4.
double FrequencyPower::ResonanceQ(double lo) const {
    const std::vector<double> smooth = Smoothed(30);
    const auto first = static_cast<std::size_t>(lo / binHz_);
    if (first >= smooth.size()) return 0;
    const auto top = static_cast<std::size_t>(std::max_element(smooth.begin() + static_cast<std::ptrdiff_t>(first), smooth.end()) -
                                              smooth.begin());
    if (smooth[top] <= 0) return 0;
    std::size_t below = top, above = top;
    while (below > 0 && smooth[below] > smooth[top] / 2) --below;
    while (above + 1 < smooth.size() && smooth[above] > smooth[top] / 2) ++above;
    const double width = std::max(static_cast<double>(above - below), 1.0) * binHz_;
    return static_cast<double>(top) * binHz_ / width;
}

std::vector<double> BandPassed(const std::vector<double>& signal, double lo, double hi, double rate) {
    // Padded to at least twice the length, e.g. 3000 samples to 8192, so what the cut spreads past
    // the end falls on zeros before it wraps to the start.
    const std::size_t size = PowerOfTwo(std::max<std::size_t>(signal.size() * 2, 2));
    std::vector<Complex> x(signal.begin(), signal.end());
    x.resize(size);
    Fft(x, false);
    const double binHz = rate / static_cast<double>(size);
    for (std::size_t k = 0; k < size; ++k) {
        // min(k, size − k) gives negative-frequency bins their positive frequency, so both halves
        // are cut alike and the output stays real.
        const double hz = static_cast<double>(std::min(k, size - k)) * binHz;
        if (hz < lo || hz >= hi) x[k] = 0;
    }
    Fft(x, true);
    std::vector<double> out(signal.size());
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = x[i].real() / static_cast<double>(size);
    return out;
}

}  // namespace assetgen::measure
