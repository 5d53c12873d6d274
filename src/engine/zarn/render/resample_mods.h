#pragma once

#include "zarn/render/renderable.h"

// Modifications that resample: turning particle sprites and scaling. Both
// interpolate with a cubic (Catmull-Rom) kernel on premultiplied colour, so
// transparent pixels never bleed colour into their neighbours.
namespace zarn::render {

// Rotated counter-clockwise on screen by degrees, onto a transparent
// background; the result grows to hold the whole turned picture. Quarter
// turns move pixels exactly.
Modification Rotate(int degrees);

// Resized to floor(xRatio * W) x floor(yRatio * H); a size of 0 or less
// gives an empty image.
Modification Scale(double xRatio, double yRatio);

}  // namespace zarn::render
