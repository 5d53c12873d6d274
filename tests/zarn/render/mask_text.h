#pragma once

#include <string>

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

// A w x h image filled with c.
inline RGBA Filled(int w, int h, Color c) {
    RGBA img(w, h);
    img.Fill(c);
    return img;
}

}  // namespace zarn::render::testing
