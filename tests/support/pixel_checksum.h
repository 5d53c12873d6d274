#pragma once

#include <cstdint>

#include "support/fnv1a.h"
#include "zarn/render/rgba.h"

// A fingerprint of a picture's pixels, for golden checks of whole frames: any
// change to any pixel (or to the size) changes it.
namespace zarn::testsupport {

// FNV-1a over the width, the height and every pixel's four bytes, row by row.
inline std::uint64_t PixelChecksum(const render::RGBA& img) {
    Fnv1a h;
    for (int v : {img.Width(), img.Height()}) {
        for (int shift = 0; shift < 32; shift += 8) h.Mix(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> shift));
    }
    for (int y = img.Bounds().min.y; y < img.Bounds().max.y; ++y) {
        for (int x = img.Bounds().min.x; x < img.Bounds().max.x; ++x) {
            const render::Color c = img.At(x, y);
            h.Mix(c.r);
            h.Mix(c.g);
            h.Mix(c.b);
            h.Mix(c.a);
        }
    }
    return h.Hash();
}

}  // namespace zarn::testsupport
