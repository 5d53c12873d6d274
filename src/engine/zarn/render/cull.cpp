/*
 * Tests a renderable's pixel box against the viewport rectangle. When they overlap, it paints the
 * renderable shifted so that the viewport's corner lands at the buffer's origin.
 */
#include "zarn/render/cull.h"

namespace zarn::render {

bool InView(const Renderable& r, Point view, int w, int h) { return InView(r.Box(), view, w, h); }

bool InView(const PixelBox& box, Point view, int w, int h) {
    // 64-bit sums: saturated positions plus sizes must not wrap.
    const long long x = box.x;
    const long long y = box.y;
    const Dims d = box.dims;
    // With view.x=800 and w=640, a box at x=790 with width 20 passes (810>800 and 790<1440). At
    // x=780 it fails, because 800>800 is false.
    return x + d.w > view.x && y + d.h > view.y && x < static_cast<long long>(view.x) + w &&
           y < static_cast<long long>(view.y) + h &&
           InDrawPolygon(static_cast<int>(x + d.w), static_cast<int>(y + d.h), static_cast<int>(x), static_cast<int>(y));
}

void DrawCulled(RGBA& buffer, Renderable& r, Point view, int w, int h) { DrawCulled(buffer, r, r.Box(), view, w, h); }

void DrawCulled(RGBA& buffer, Renderable& r, const PixelBox& box, Point view, int w, int h) {
    // The negated view position turns world coordinates into buffer coordinates.
    if (InView(box, view, w, h)) r.DrawOffset(buffer, -static_cast<double>(view.x), -static_cast<double>(view.y));
}

bool InDrawPolygon(int, int, int, int) { return true; }

std::array<int, 4> DrawPolygonDim() { return {0, 0, 0, 0}; }

}  // namespace zarn::render
