#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// A straight (not premultiplied) 8-bit RGBA colour.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

constexpr Rgba Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
            static_cast<std::uint8_t>(a)};
}
inline constexpr Rgba kClear{};

// Blend of a and b, t = 0 giving a; alpha is blended too.
Rgba Mix(Rgba a, Rgba b, double t);
// f < 1 darkens towards black, f > 1 lightens towards white; alpha kept.
Rgba Shade(Rgba c, double f);
Rgba WithAlpha(Rgba c, int alpha);

// A picture being drawn. Reads outside it give transparent pixels and writes
// outside it are dropped, so shapes may run off the edges.
class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgba Get(int x, int y) const;
    bool Opaque(int x, int y) const { return Get(x, y).a != 0; }
    void Set(int x, int y, Rgba c);
    // Source-over composition of c onto the pixel.
    void Blend(int x, int y, Rgba c);

    // Draws src over this canvas with its top left at (x, y).
    void Paste(const Canvas& src, int x, int y);
    Canvas Crop(int x, int y, int width, int height) const;
    Canvas MirrorX() const;
    Canvas MirrorY() const;
    Canvas Scaled(int factor) const;

    const std::vector<Rgba>& Pixels() const { return pixels_; }

private:
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

}  // namespace assetgen
