#pragma once

#include "zarn/render/rgba.h"

// Whole-picture equality for tests that compare what two ways of making a
// picture give: same bounds and every pixel the same.
namespace zarn::testsupport {

inline bool SamePixels(const render::RGBA& a, const render::RGBA& b) {
    if (a.Bounds() != b.Bounds()) return false;
    for (int y = a.Bounds().min.y; y < a.Bounds().max.y; ++y) {
        for (int x = a.Bounds().min.x; x < a.Bounds().max.x; ++x) {
            if (a.At(x, y) != b.At(x, y)) return false;
        }
    }
    return true;
}

}  // namespace zarn::testsupport
