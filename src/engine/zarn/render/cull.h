#pragma once

#include <array>

#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"

// Which world renderables reach the screen. A renderable's box is its
// truncated position and its GetDims; it is painted when that box overlaps
// the screen rectangle at the viewport (strictly: touching an edge is not
// overlapping). Culled renderables stay in their entry.
namespace zarn::render {

bool InView(const Renderable& r, Point view, int w, int h);
bool InView(const PixelBox& box, Point view, int w, int h);

// Paints r at the offset (-view.x, -view.y) when it is in view.
void DrawCulled(RGBA& buffer, Renderable& r, Point view, int w, int h);
// The same, culling by a box read earlier in the tick.
void DrawCulled(RGBA& buffer, Renderable& r, const PixelBox& box, Point view, int w, int h);

// The hook for drawing only inside a polygon. Nothing sets a polygon, so
// every box is inside and the polygon's bounds are all zero.
bool InDrawPolygon(int x2, int y2, int x, int y);
std::array<int, 4> DrawPolygonDim();

}  // namespace zarn::render
