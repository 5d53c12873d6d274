#pragma once

#include <cstdint>

#include "zarn/render/rgba.h"

// A fingerprint of a picture's pixels, for golden checks of whole frames: any
// change to any pixel (or to the size) changes it.
namespace zarn::testsupport {

// FNV-1a over the width, the height and every pixel's four bytes, row by row.
inline std::uint64_t PixelChecksum(const render::RGBA& img) {
    std::uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](std::uint64_t byte) {
        h ^= byte;
        h *= 1099511628211ull;
    };
    for (int v : {img.Width(), img.Height()}) {
        for (int shift = 0; shift < 32; shift += 8) mix((static_cast<std::uint32_t>(v) >> shift) & 0xff);
    }
    for (int y = img.Bounds().min.y; y < img.Bounds().max.y; ++y) {
        for (int x = img.Bounds().min.x; x < img.Bounds().max.x; ++x) {
            const render::Color c = img.At(x, y);
            mix(c.r);
            mix(c.g);
            mix(c.b);
            mix(c.a);
        }
    }
    return h;
}

}  // namespace zarn::testsupport
