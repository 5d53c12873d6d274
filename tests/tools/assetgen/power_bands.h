#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

// The power spectrum of a stretch of sound, for tests that ask where a
// sound's energy lies: a Hann window, zero padding to a power of two, and
// a radix-2 FFT.
namespace assetgen::testing {

class Spectrum {
public:
    Spectrum(const std::vector<double>& signal, std::size_t from, std::size_t to, double rate) : rate_(rate) {
        to = std::min(to, signal.size());
        const std::size_t n = to > from ? to - from : 0;
        std::size_t size = 1;
        while (size < std::max<std::size_t>(n, 4096)) size *= 2;
        std::vector<std::complex<double>> x(size);
        for (std::size_t i = 0; i < n; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * (i + 0.5) / n);
            x[i] = signal[from + i] * hann;
        }
        Fft(x);
        power_.resize(size / 2);
        for (std::size_t k = 0; k < power_.size(); ++k) power_[k] = std::norm(x[k]);
        binHz_ = rate / static_cast<double>(size);
    }

    // Energy between lo and hi Hz.
    double Band(double lo, double hi) const {
        double sum = 0;
        for (std::size_t k = 0; k < power_.size(); ++k) {
            const double hz = k * binHz_;
            if (hz >= lo && hz < hi) sum += power_[k];
        }
        return sum;
    }
    double Total() const { return Band(0, rate_); }
    double Share(double lo, double hi) const { return Band(lo, hi) / std::max(Total(), 1e-30); }

    double Centroid() const {
        double weighted = 0;
        for (std::size_t k = 0; k < power_.size(); ++k) weighted += k * binHz_ * power_[k];
        return weighted / std::max(Total(), 1e-30);
    }

    // Where the spectrum peaks, after smoothing over `width` Hz so that one
    // noisy bin does not decide it.
    double PeakHz(double width) const {
        const auto half = static_cast<std::size_t>(width / 2 / binHz_);
        double best = -1, at = 0;
        for (std::size_t k = half; k + half < power_.size(); ++k) {
            double sum = 0;
            for (std::size_t j = k - half; j <= k + half; ++j) sum += power_[j];
            if (sum > best) best = sum, at = k * binHz_;
        }
        return at;
    }

    // How much of the energy around the strongest bin above `lo` Hz sits
    // within 20 Hz of it (against 200 Hz): near 1 for a pure tone, small
    // for filtered noise however resonant.
    double Tonality(double lo) const {
        std::size_t top = 0;
        for (std::size_t k = static_cast<std::size_t>(lo / binHz_); k < power_.size(); ++k) {
            if (power_[k] > power_[top]) top = k;
        }
        auto around = [&](double hz) {
            const auto reach = static_cast<std::size_t>(hz / binHz_);
            double sum = 0;
            for (std::size_t j = top > reach ? top - reach : 0; j <= std::min(top + reach, power_.size() - 1); ++j) sum += power_[j];
            return sum;
        };
        return around(20) / std::max(around(200), 1e-30);
    }

private:
    static void Fft(std::vector<std::complex<double>>& x) {
        const std::size_t n = x.size();
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) std::swap(x[i], x[j]);
        }
        for (std::size_t len = 2; len <= n; len <<= 1) {
            const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
            for (std::size_t i = 0; i < n; i += len) {
                std::complex<double> w = 1;
                for (std::size_t k = 0; k < len / 2; ++k) {
                    const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * w;
                    x[i + k] = u + v;
                    x[i + k + len / 2] = u - v;
                    w *= step;
                }
            }
        }
    }

    double rate_;
    double binHz_ = 1;
    std::vector<double> power_;
};

}  // namespace assetgen::testing
