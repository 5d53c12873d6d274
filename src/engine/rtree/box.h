#pragma once

#include <algorithm>
#include <cstddef>

#include "rtree/rect.h"

// Box arithmetic for the tree's own use. Inline because searches and splits
// spend most of their time here.
namespace rtree {

// Volume; the game's boxes are one deep in z, so this is their area.
inline double size(const Rect& r) {
    return (r.q[0] - r.p[0]) * (r.q[1] - r.p[1]) * (r.q[2] - r.p[2]);
}

// Coinciding borders count as contained.
inline bool containsRect(const Rect& r1, const Rect& r2) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (!(r1.p[i] <= r2.p[i] && r2.q[i] <= r1.q[i])) return false;
    }
    return true;
}

// Grows r1 in place to cover r2.
inline void enlarge(Rect& r1, const Rect& r2) {
    for (std::size_t i = 0; i < 3; ++i) {
        r1.p[i] = std::min(r1.p[i], r2.p[i]);
        r1.q[i] = std::max(r1.q[i], r2.q[i]);
    }
}

inline void initBoundingBox(Rect& r, const Rect& r1, const Rect& r2) {
    r = r1;
    enlarge(r, r2);
}

inline Rect boundingBox(const Rect& r1, const Rect& r2) {
    Rect r;
    initBoundingBox(r, r1, r2);
    return r;
}

}  // namespace rtree
