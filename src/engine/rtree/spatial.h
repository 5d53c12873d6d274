#pragma once

#include "rtree/rect.h"

namespace rtree {

// Anything the tree can store. The tree keeps a reference to the box that
// Bounds() returns instead of a copy, so that box must be a member of the
// object and must not change while the object is stored: to move an object,
// delete it, change its box, and insert it again. Objects are told apart by
// identity, never by value.
class Spatial {
public:
    virtual ~Spatial() = default;
    virtual const Rect& Bounds() const = 0;

protected:
    Spatial() = default;
    Spatial(const Spatial&) = default;
    Spatial& operator=(const Spatial&) = default;
};

}  // namespace rtree
