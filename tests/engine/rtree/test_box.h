#pragma once

#include <memory>

#include "rtree/spatial.h"

namespace rtree::test {

// The smallest storable object: a box of its own.
struct Box : Spatial {
    explicit Box(const Rect& r) : box(r) {}
    const Rect& Bounds() const override { return box; }
    Rect box;
};

// A box spanning z from 0 to 1, as every box in the game does.
inline Rect Flat(double x, double y, double w, double h) { return Rect{{x, y, 0}, {x + w, y + h, 1}}; }

inline std::shared_ptr<Box> MakeBox(double x, double y, double w, double h) {
    return std::make_shared<Box>(Flat(x, y, w, h));
}

}  // namespace rtree::test
