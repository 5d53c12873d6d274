/*
 * Holds the colour arithmetic and the pixel grid that every picture is drawn on. Pixels sit row by
 * row in one vector at index y * width + x, and Get and Set test Inside first, so reads off the
 * grid give kClear and writes off it are dropped. Paste composites through Blend. Crop, the
 * mirrors and Scaled build a fresh canvas and copy with Set, so clear pixels in the result replace
 * rather than mix.
 */
#include "assetgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Rounds to the nearest integer and then clamps, so 300.4 becomes 255 and -3 becomes 0 instead of
// wrapping in the uint8 cast.
std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

Rgba Mix(Rgba a, Rgba b, double t) {
    return {Channel(a.r + (b.r - a.r) * t), Channel(a.g + (b.g - a.g) * t), Channel(a.b + (b.b - a.b) * t),
            Channel(a.a + (b.a - a.a) * t)};
}

Rgba Shade(Rgba c, double f) {
    if (f <= 1.0) return {Channel(c.r * f), Channel(c.g * f), Channel(c.b * f), c.a};
    // Above 1, the amount past 1 moves each channel towards 255, capped at the whole way: f = 1.22
    // turns 100 into 100 + 155 * 0.22 = 134.
    const double t = std::min(f - 1.0, 1.0);
    return {Channel(c.r + (255 - c.r) * t), Channel(c.g + (255 - c.g) * t), Channel(c.b + (255 - c.b) * t), c.a};
}

Rgba WithAlpha(Rgba c, int alpha) {
    c.a = Channel(alpha);
    return c;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

Rgba Canvas::Get(int x, int y) const {
    // The index is widened to size_t before multiplying, as in Set and Blend.
    return Inside(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : kClear;
}

void Canvas::Set(int x, int y, Rgba c) {
    if (Inside(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Canvas::Blend(int x, int y, Rgba c) {
    if (!Inside(x, y) || c.a == 0) return;
    Rgba& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
    // A fully opaque source, or an empty destination, just replaces the pixel.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    const double sa = c.a / 255.0;
    const double da = d.a / 255.0;
    const double oa = sa + da * (1 - sa);
    // Straight-alpha source-over: each channel is weighted by its share of coverage and divided by
    // the result alpha oa. For example, alpha 128 over an opaque pixel gives oa = 1 and roughly
    // half of each colour.
    auto mix = [&](std::uint8_t s, std::uint8_t t) { return Channel((s * sa + t * da * (1 - sa)) / oa); };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), Channel(oa * 255)};
}

void Canvas::Paste(const Canvas& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        for (int sx = 0; sx < src.width_; ++sx) Blend(x + sx, y + sy, src.Get(sx, sy));
    }
}

Canvas Canvas::Crop(int x, int y, int width, int height) const {
    Canvas out(width, height);
    for (int cy = 0; cy < height; ++cy) {
        for (int cx = 0; cx < width; ++cx) out.Set(cx, cy, Get(x + cx, y + cy));
    }
    return out;
}

Canvas Canvas::MirrorX() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) out.Set(width_ - 1 - x, y, Get(x, y));
    }
    return out;
}

Canvas Canvas::MirrorY() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) out.Set(x, height_ - 1 - y, Get(x, y));
    }
    return out;
}

Canvas Canvas::Scaled(int factor) const {
    Canvas out(width_ * factor, height_ * factor);
    for (int y = 0; y < out.height_; ++y) {
        // Nearest neighbour: with factor 3, output x = 7 reads source x = 2.
        for (int x = 0; x < out.width_; ++x) out.Set(x, y, Get(x / factor, y / factor));
    }
    return out;
}

}  // namespace assetgen
