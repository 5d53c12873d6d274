#pragma once

#include <string>
#include <vector>

#include "zarn/render/rgba.h"

// Whole images as text, so a test can compare a picture at a glance: one
// line per row, '#' for an opaque pixel, '+' for a translucent one and '.'
// for a fully transparent one.
namespace zarn::render::testing {

inline std::string MaskText(const RGBA& img) {
    std::string out;
    const Rect& b = img.Bounds();
    for (int y = b.min.y; y < b.max.y; ++y) {
        for (int x = b.min.x; x < b.max.x; ++x) {
            const auto a = img.At(x, y).a;
            out += a == 255 ? '#' : a == 0 ? '.' : '+';
        }
        out += '\n';
    }
    return out;
}

// The reverse of MaskText for tests' inputs: '#' becomes an opaque pixel of
// c, anything else stays transparent.
inline RGBA FromText(const std::vector<std::string>& rows, Color c = Color{255, 0, 0, 255}) {
    RGBA img(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            if (rows[y][x] == '#') img.Set(x, y, c);
        }
    }
    return img;
}

// A w x h image filled with c.
inline RGBA Filled(int w, int h, Color c) {
    RGBA img(w, h);
    img.Fill(c);
    return img;
}

}  // namespace zarn::render::testing
