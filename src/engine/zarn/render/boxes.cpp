/*
 * Makes box sprites: flat fills, and gradients whose per-pixel mix comes from a progress function
 * and is interpolated in 16-bit channels.
 */
#include "zarn/render/boxes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zarn::render {
namespace {

std::uint32_t Mix(std::uint32_t start, std::uint32_t end, double p) {
    const double v = end * p + start * (1 - p);
    // A p outside 0..1 extrapolates and is clamped to 0..65535; with start 0, end 65535 and p 0.5,
    // v is 32767.5, which is stored as 32767.
    if (!(v > 0)) return 0;  // also NaN
    return static_cast<std::uint32_t>(std::min(v, 65535.0));
}

}  // namespace

double HorizontalProgress(int x, int, int w, int) { return static_cast<double>(x) / w; }

double CircularProgress(int x, int y, int w, int h) {
    const double halfW = w / 2.0;
    const double halfH = h / 2.0;
    const double dx = std::abs(x - halfW) / halfW;
    const double dy = std::abs(y - halfH) / halfH;
    // In a 10 x 10 box, (5, 5) gives 0 and (0, 5) gives 1, and corners saturate at 1.
    return std::min(1.0, dx * dx + dy * dy);
}

std::shared_ptr<Sprite> NewColorBox(int w, int h, Color c) {
    RGBA img(w, h);
    img.Fill(c);
    return NewSprite(0, 0, std::move(img));
}

std::shared_ptr<Sprite> NewGradientBox(int w, int h, Color start, Color end, const ProgressFunction& progress) {
    RGBA img(w, h);
    const Color16 s = start.Wide();
    const Color16 e = end.Wide();
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // The progress function is called once for each pixel, column by column.
            const double p = progress(x, y, w, h);
            img.Set16(x, y, Color16{Mix(s.r, e.r, p), Mix(s.g, e.g, p), Mix(s.b, e.b, p), Mix(s.a, e.a, p)});
        }
    }
    return NewSprite(0, 0, std::move(img));
}

}  // namespace zarn::render
