#include "zarn/render/line.h"

#include <algorithm>
#include <cstdlib>

#include "zarn/dlog/dlog.h"
#include "zarn/render/pixelpos.h"

namespace zarn::render {
namespace {

// Bresenham from (x2, y2) to (x1, y1) on whole-pixel coordinates.
RGBA LineImage(int x1, int y1, int x2, int y2, Color c, int th) {
    const int dx = std::abs(x2 - x1);
    const int dy = std::abs(y2 - y1);
    if (dx == 0 && dy == 0) {
        RGBA img(1, 1);
        img.Set(0, 0, c);
        return img;
    }
    if (dx == 0) {
        if (dy > (1 << 15)) {
            dlog::Error("Line too long to draw:", dx, dy);
            return RGBA();
        }
        RGBA img(1, dy);
        img.Fill(c);
        return img;
    }
    // Coordinates come from game maths; a runaway one must not ask for an
    // image of gigabytes.
    constexpr long long kMaxSide = 1 << 15;
    if (dx + 2LL * th > kMaxSide || dy + 2LL * th + 1 > kMaxSide) {
        dlog::Error("Line too long to draw:", dx, dy, "thickness", th);
        return RGBA();
    }
    const int xStep = x2 < x1 ? 1 : -1;
    const int yStep = y2 < y1 ? 1 : -1;
    RGBA img(dx + 2 * th, dy + 2 * th + 1);
    x1 += th;
    y1 += th;
    int x = x2 + th;
    int y = y2 + th;
    int err = dx - dy;
    for (;;) {
        img.Set(x, y, c);
        for (int py = y - th; py < y + th; ++py) {
            for (int px = x - th; px < x + th; ++px) img.Set(px, py, c);
        }
        if (x == x1 && y == y1) break;
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += xStep;
        }
        if (e2 < dx) {
            err += dx;
            y += yStep;
        }
    }
    return img;
}

}  // namespace

std::shared_ptr<Sprite> NewLine(double x1, double y1, double x2, double y2, Color c) {
    return NewThickLine(x1, y1, x2, y2, c, 0);
}

std::shared_ptr<Sprite> NewThickLine(double x1, double y1, double x2, double y2, Color c, int thickness) {
    const double minX = std::min(x1, x2);
    const double minY = std::min(y1, y2);
    // A negative thickness would make the square loops empty and the image
    // smaller than the line; treat it as none.
    const int th = std::max(thickness, 0);
    RGBA img = LineImage(ToPixel(x1 - minX), ToPixel(y1 - minY), ToPixel(x2 - minX), ToPixel(y2 - minY), c, th);
    return NewSprite(minX - th, minY - th, std::move(img));
}

}  // namespace zarn::render
