/*
 * Culls renderables against a w by h view whose top-left is view, and draws each survivor shifted
 * by minus the view corner; the polygon check always passes.
 */
#include "zarn/render/cull.h"

#include "zarn/render/pixelpos.h"

namespace zarn::render {

bool InView(const Renderable& r, Point view, int w, int h) {
    // 64-bit sums: saturated positions plus sizes must not wrap.
    const long long x = ToPixel(r.GetX());
    const long long y = ToPixel(r.GetY());
    const Dims d = r.GetDims();
    // Touching edges count as out: x = 90 with d.w = 10 against view.x = 100 gives 100 > 100,
    // which is false, so the renderable is culled.
    return x + d.w > view.x && y + d.h > view.y && x < static_cast<long long>(view.x) + w &&
           y < static_cast<long long>(view.y) + h &&
           InDrawPolygon(static_cast<int>(x + d.w), static_cast<int>(y + d.h), static_cast<int>(x), static_cast<int>(y));
}

void DrawCulled(RGBA& buffer, Renderable& r, Point view, int w, int h) {
    if (InView(r, view, w, h)) r.DrawOffset(buffer, -static_cast<double>(view.x), -static_cast<double>(view.y));
}

bool InDrawPolygon(int, int, int, int) { return true; }

std::array<int, 4> DrawPolygonDim() { return {0, 0, 0, 0}; }

}  // namespace zarn::render
