#pragma once

#include <memory>

#include "zarn/render/rgba.h"
#include "zarn/render/sprite.h"

// Shot tracers, laser sights and outlines.
namespace zarn::render {

// NewThickLine with thickness 0.
std::shared_ptr<Sprite> NewLine(double x1, double y1, double x2, double y2, Color c);

// A line between two world points as a sprite placed at the points' top-left
// corner minus the thickness, layer 0. The line is stepped from the second
// point back to the first; with a thickness th every step also fills the
// 2th x 2th square around it. A horizontal or slanted line's image is dx
// wide, so its far end (the pixel at x = dx) falls outside and is not drawn;
// a vertical line is one pixel wide and dy high, with no thickness.
std::shared_ptr<Sprite> NewThickLine(double x1, double y1, double x2, double y2, Color c, int thickness);

}  // namespace zarn::render
