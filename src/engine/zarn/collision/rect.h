#pragma once

#include "rtree/rect.h"
#include "zarn/zarnerr/zarnerr.h"

// Boxes of the collision and mouse trees: flat rectangles one unit deep.
namespace zarn::collision {

// The box at (x, y) of w x h, z from 0 to 1; an error ("rtree: improper
// distance") when w or h is not positive.
Result<rtree::Rect> CheckedRect(double x, double y, double w, double h);

// CheckedRect, where a box without area is fatal: a zero-sized solid would
// silently let everything through it.
rtree::Rect NewRect(double x, double y, double w, double h);

}  // namespace zarn::collision
