#include "zarn/render/resample_mods.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "zarn/dlog/dlog.h"

namespace zarn::render {
namespace {

constexpr int kMaxSide = 1 << 15;

// Catmull-Rom: exact at whole pixels, so unscaled and quarter-turned
// samples copy their source.
double Cubic(double t) {
    t = std::abs(t);
    if (t < 1) return (1.5 * t - 2.5) * t * t + 1;
    if (t < 2) return ((-0.5 * t + 2.5) * t - 4) * t + 2;
    return 0;
}

// Premultiplied float channels.
using Px = std::array<double, 4>;

Px Load(const RGBA& img, int x, int y) {
    const Color c = img.At(x, y);
    return Px{double(c.r), double(c.g), double(c.b), double(c.a)};
}

// Rounds and keeps the result a valid premultiplied colour: the kernel's
// negative lobes can overshoot.
Color Store(const Px& p) {
    const double a = std::clamp(p[3], 0.0, 255.0);
    auto channel = [a](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, a) + 0.5); };
    return Color{channel(p[0]), channel(p[1]), channel(p[2]), static_cast<std::uint8_t>(a + 0.5)};
}

// Bicubic sample at pixel-index coordinates (x, y) of an image from (0, 0),
// neighbours clamped to the edge.
Px Sample(const RGBA& img, int w, int h, double x, double y) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    Px sum{};
    for (int j = -1; j <= 2; ++j) {
        const double wy = Cubic(y - (y0 + j));
        if (wy == 0) continue;
        const int sy = std::clamp(y0 + j, 0, h - 1);
        for (int i = -1; i <= 2; ++i) {
            const double wx = Cubic(x - (x0 + i));
            if (wx == 0) continue;
            const Px p = Load(img, std::clamp(x0 + i, 0, w - 1), sy);
            for (int c = 0; c < 4; ++c) sum[c] += p[c] * wx * wy;
        }
    }
    return sum;
}

// An image of the input's pixels moved to bounds from (0, 0).
RGBA AtOrigin(const RGBA& in) {
    const Rect& b = in.Bounds();
    if (b.min == Point{}) return in;
    RGBA out(b.Dx(), b.Dy());
    for (int y = 0; y < b.Dy(); ++y) {
        for (int x = 0; x < b.Dx(); ++x) out.Set(x, y, in.At(b.min.x + x, b.min.y + y));
    }
    return out;
}

// sin and cos of a whole number of degrees, exact at quarter turns.
std::pair<double, double> SinCos(int degrees) {
    switch (degrees) {
        case 0: return {0, 1};
        case 90: return {1, 0};
        case 180: return {0, -1};
        case 270: return {-1, 0};
        default: {
            const double rad = degrees * 3.141592653589793 / 180;
            return {std::sin(rad), std::cos(rad)};
        }
    }
}

// One pass of separable resampling along x (out width `to`) of a w x h
// float image; a shrinking pass widens the kernel so every source pixel
// counts.
std::vector<Px> ResampleRows(const std::vector<Px>& src, int w, int h, int to) {
    std::vector<Px> out(static_cast<std::size_t>(to) * h);
    const double scale = static_cast<double>(w) / to;
    const double support = std::max(1.0, scale);
    // One list of taps for every column: an animation resamples its frame
    // each tick, and a list made per column would be that many allocations.
    std::vector<std::pair<int, double>> taps;
    for (int x = 0; x < to; ++x) {
        const double centre = (x + 0.5) * scale - 0.5;
        const int first = static_cast<int>(std::floor(centre - 2 * support)) + 1;
        const int last = static_cast<int>(std::ceil(centre + 2 * support)) - 1;
        taps.clear();
        double total = 0;
        for (int i = first; i <= last; ++i) {
            const double weight = Cubic((i - centre) / support);
            if (weight == 0) continue;
            taps.emplace_back(std::clamp(i, 0, w - 1), weight);
            total += weight;
        }
        for (int y = 0; y < h; ++y) {
            Px sum{};
            for (auto [i, weight] : taps) {
                const Px& p = src[static_cast<std::size_t>(y) * w + i];
                for (int c = 0; c < 4; ++c) sum[c] += p[c] * weight;
            }
            for (int c = 0; c < 4; ++c) sum[c] /= total;
            out[static_cast<std::size_t>(y) * to + x] = sum;
        }
    }
    return out;
}

std::vector<Px> Transpose(const std::vector<Px>& src, int w, int h) {
    std::vector<Px> out(src.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) out[static_cast<std::size_t>(x) * h + y] = src[static_cast<std::size_t>(y) * w + x];
    }
    return out;
}

}  // namespace

Modification Rotate(int degrees) {
    const int turn = ((degrees % 360) + 360) % 360;
    return [turn](const RGBA& raw) {
        const RGBA in = AtOrigin(raw);
        const int w = in.Width();
        const int h = in.Height();
        if (w <= 0 || h <= 0) return RGBA();
        const auto [sin, cos] = SinCos(turn);
        // The turned picture's extent; the small allowance keeps rounding
        // noise from adding a column.
        const int outW = static_cast<int>(std::ceil(std::abs(w * cos) + std::abs(h * sin) - 1e-6));
        const int outH = static_cast<int>(std::ceil(std::abs(w * sin) + std::abs(h * cos) - 1e-6));
        RGBA out(outW, outH);
        for (int j = 0; j < outH; ++j) {
            for (int i = 0; i < outW; ++i) {
                // Counter-clockwise on screen (y down) is undone by turning
                // the output offset the other way.
                const double u = i + 0.5 - outW / 2.0;
                const double v = j + 0.5 - outH / 2.0;
                const double sx = u * cos - v * sin + w / 2.0;
                const double sy = u * sin + v * cos + h / 2.0;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                out.Set(i, j, Store(Sample(in, w, h, sx - 0.5, sy - 0.5)));
            }
        }
        return out;
    };
}

Modification Scale(double xRatio, double yRatio) {
    return [xRatio, yRatio](const RGBA& raw) {
        const RGBA in = AtOrigin(raw);
        const int w = in.Width();
        const int h = in.Height();
        const double fw = std::floor(xRatio * raw.Bounds().max.x);
        const double fh = std::floor(yRatio * raw.Bounds().max.y);
        if (!(fw >= 1) || !(fh >= 1) || w <= 0 || h <= 0) return RGBA();
        if (fw > kMaxSide || fh > kMaxSide) {
            dlog::Error("Scale beyond the largest image:", xRatio, yRatio, raw);
            return RGBA();
        }
        const int toW = static_cast<int>(fw);
        const int toH = static_cast<int>(fh);
        std::vector<Px> pixels(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = Load(in, x, y);
        }
        // Rows, then columns through a transpose, so one pass serves both.
        auto across = ResampleRows(pixels, w, h, toW);
        auto down = ResampleRows(Transpose(across, toW, h), h, toW, toH);
        RGBA out(toW, toH);
        for (int y = 0; y < toH; ++y) {
            for (int x = 0; x < toW; ++x) out.Set(x, y, Store(down[static_cast<std::size_t>(x) * toH + y]));
        }
        return out;
    };
}

}  // namespace zarn::render
