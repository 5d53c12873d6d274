/*
 * Implements the drawing helpers. Every shape writes through Canvas::Set or Blend, so anything
 * falling off the canvas is dropped. Shapes given in reals scan a bounding box padded by a pixel
 * and test each pixel centre (x + 0.5, y + 0.5) against the shape. Outline and DropShadow test a
 * copy taken before they write, and Sheet assembles cells that a callback draws separately.
 */
#include "assetgen/draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

// For a channel of 100 the ramp is 62, 100, 134 and 178: dark scales the colour down, while light
// and shine move it 22% and 50% of the way to white.
Ramp MakeRamp(Rgba base) { return {Shade(base, 0.62), base, Shade(base, 1.22), Shade(base, 1.5)}; }

void Fill(Canvas& c, int x, int y, int w, int h, Rgba colour) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) c.Set(i, j, colour);
    }
}

void Box(Canvas& c, int x, int y, int w, int h, Rgba colour) {
    Fill(c, x, y, w, 1, colour);
    Fill(c, x, y + h - 1, w, 1, colour);
    Fill(c, x, y, 1, h, colour);
    Fill(c, x + w - 1, y, 1, h, colour);
}

void Line(Canvas& c, int x0, int y0, int x1, int y1, Rgba colour) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Integer Bresenham for all eight directions. err holds the combined error of both axes, which
    // picks a step in x, in y or both for each pixel; both end points are drawn.
    int err = dx + dy;
    for (;;) {
        c.Set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

void Thick(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgba colour) {
    const double r = width / 2;
    const double lx = x1 - x0, ly = y1 - y0;
    const double len2 = lx * lx + ly * ly;
    // The box is padded by the radius and one more pixel, so every pixel centre the stroke could
    // cover gets tested.
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - r)) - 1;
    const int maxX = static_cast<int>(std::ceil(std::max(x0, x1) + r)) + 1;
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - r)) - 1;
    const int maxY = static_cast<int>(std::ceil(std::max(y0, y1) + r)) + 1;
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const double px = x + 0.5 - x0, py = y + 0.5 - y0;
            // Projects the pixel centre onto the segment and clamps to its ends, which rounds the
            // ends. A zero-length segment draws a disc of radius r.
            const double t = len2 > 0 ? std::clamp((px * lx + py * ly) / len2, 0.0, 1.0) : 0.0;
            const double qx = px - t * lx, qy = py - t * ly;
            if (qx * qx + qy * qy <= r * r) c.Set(x, y, colour);
        }
    }
}

void Ellipse(Canvas& c, double cx, double cy, double rx, double ry, Rgba colour) {
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) c.Set(x, y, colour);
        }
    }
}

void Ring(Canvas& c, double cx, double cy, double outer, double inner, Rgba colour) {
    for (int y = static_cast<int>(cy - outer) - 1; y <= static_cast<int>(cy + outer) + 1; ++y) {
        for (int x = static_cast<int>(cx - outer) - 1; x <= static_cast<int>(cx + outer) + 1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // The outer edge is inclusive and the inner edge exclusive.
            if (d <= outer && d > inner) c.Set(x, y, colour);
        }
    }
}

void Polygon(Canvas& c, std::initializer_list<std::pair<double, double>> points, Rgba colour) {
    const std::vector<std::pair<double, double>> p(points);
    double top = p[0].second, bottom = p[0].second;
    for (const auto& q : p) top = std::min(top, q.second), bottom = std::max(bottom, q.second);
    for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
        const double sy = y + 0.5;
        std::vector<double> xs;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const auto& a = p[i];
            const auto& b = p[(i + 1) % p.size()];
            // This half-open test counts a vertex shared by two edges once and skips horizontal
            // edges, which also keeps the division below from being by zero.
            if ((a.second <= sy && b.second > sy) || (b.second <= sy && a.second > sy)) {
                xs.push_back(a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first));
            }
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Fills pixels whose centres lie between a pair of sorted crossings: crossings 2.3 and
            // 5.6 fill x = 2 through 5.
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x + 0.5 <= xs[i + 1]; ++x) c.Set(x, y, colour);
        }
    }
}

void Glow(Canvas& c, double cx, double cy, double r, Rgba colour) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            // Alpha falls with the square of the distance, so colour alpha 255 at half the radius
            // gives 63. Blending lets overlapping glows build up.
            if (d < 1) c.Blend(x, y, WithAlpha(colour, static_cast<int>(colour.a * (1 - d) * (1 - d))));
        }
    }
}

void Bevel(Canvas& c, int x, int y, int w, int h, const Ramp& ramp) {
    Fill(c, x, y, w, h, ramp.mid);
    Fill(c, x, y, w, 1, ramp.light);
    Fill(c, x, y, 1, h, ramp.light);
    // Bottom and right edges are drawn last, so the top-right and bottom-left corners end up dark.
    Fill(c, x, y + h - 1, w, 1, ramp.dark);
    Fill(c, x + w - 1, y, 1, h, ramp.dark);
}

void Outline(Canvas& c, Rgba colour) {
    // Testing the unchanged copy keeps new outline pixels from seeding further outline. Any
    // nonzero alpha counts as opaque.
    const Canvas before = c;
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (before.Opaque(x, y)) continue;
            if (before.Opaque(x - 1, y) || before.Opaque(x + 1, y) || before.Opaque(x, y - 1) ||
                before.Opaque(x, y + 1)) {
                c.Set(x, y, colour);
            }
        }
    }
}

void DropShadow(Canvas& c, Rgba colour) {
    const Canvas before = c;
    // Starts at row 1 because row 0 has no pixel above it.
    for (int y = 1; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            if (!before.Opaque(x, y) && before.Opaque(x, y - 1)) c.Set(x, y, colour);
        }
    }
}

void Stamp(Canvas& c, int x, int y, std::initializer_list<const char*> rows, Swatch swatch, int scale) {
    int row = 0;
    for (const char* line : rows) {
        for (int col = 0; line[col] != '\0'; ++col) {
            // The first matching swatch entry wins, and a letter with no entry leaves the pixel as
            // it was.
            for (const auto& [letter, colour] : swatch) {
                if (letter != line[col]) continue;
                Fill(c, x + col * scale, y + row * scale, scale, scale, colour);
                break;
            }
        }
        ++row;
    }
}

Canvas Sheet(int cols, int rows, int cellW, int cellH, const std::function<Canvas(int, int)>& cell) {
    Canvas sheet(cols * cellW, rows * cellH);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const Canvas one = cell(col, row);
            for (int y = 0; y < cellH; ++y) {
                // Cells are copied with Set, so a cell's clear pixels overwrite the sheet. A cell
                // larger than cellW x cellH is cut off, and a smaller one leaves clear pixels.
                for (int x = 0; x < cellW; ++x) sheet.Set(col * cellW + x, row * cellH + y, one.Get(x, y));
            }
        }
    }
    return sheet;
}

}  // namespace assetgen
