/*
 * Pixel operations that build new images from an input: a mirror, corner rounding, a top-left
 * crop, and filling transparent pixels from a mask. The last three return Modification closures
 * holding their parameters, so one closure can be applied to many images. Each operation clones or
 * copies its input before writing, so the input is never changed.
 */
#include "zarn/render/shape_mods.h"

#include <algorithm>
#include <utility>

#include "zarn/alg/round.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/pixelpos.h"

namespace zarn::render {
namespace {

// A new W x H image (W, H the input's maximum corner) holding the input's
// pixels from (0, 0).
RGBA CopyFromOrigin(const RGBA& in) {
    const Rect& b = in.Bounds();
    // A maximum corner at or below zero on either axis gives an empty image rather than a negative
    // size.
    if (b.max.x <= 0 || b.max.y <= 0) return RGBA();
    RGBA out(b.max.x, b.max.y);
    for (int y = 0; y < b.max.y; ++y) {
        for (int x = 0; x < b.max.x; ++x) out.Set(x, y, in.At(x, y));
    }
    return out;
}

}  // namespace

RGBA FlipX(const RGBA& in) {
    const Rect& b = in.Bounds();
    RGBA out(Rect{{0, 0}, {b.Dx(), b.Dy()}});
    for (int y = 0; y < b.Dy(); ++y) {
        // Reads from the right edge leftwards: with bounds from x = 0 to 4, output x 0 takes input
        // x 3.
        for (int x = 0; x < b.Dx(); ++x) out.Set(x, y, in.At(b.max.x - 1 - x, b.min.y + y));
    }
    return out;
}

Modification CutRound(double xOff, double yOff) {
    return [xOff, yOff](const RGBA& in) {
        RGBA out = in.Clone();
        const Rect& b = out.Bounds();
        const double maxX = b.max.x;
        const double maxY = b.max.y;
        struct Corner {
            int cx, cy, dx, dy;
        };
        const Corner corners[] = {{b.min.x, b.min.y, 1, 1},
                                  {b.min.x, b.max.y, 1, -1},
                                  {b.max.x, b.max.y, -1, -1},
                                  {b.max.x, b.min.y, -1, 1}};
        for (const Corner& c : corners) {
            // The curve starts on the corner's horizontal edge and ends on its vertical side, with
            // the corner as control point: at the top-left, width 100 and xOff 0.2, it starts at x
            // = 20.
            const double startX = c.cx + c.dx * maxX * xOff;
            const double endY = c.cy + c.dy * maxY * yOff;
            // One hundred samples of the quadratic curve, from its edge start (r = 0) almost to
            // its side end.
            for (int step = 0; step < 100; ++step) {
                const double r = step / 100.0;
                const double t = 1 - r;
                const int x = alg::RoundF64(t * t * startX + 2 * t * r * c.cx + r * r * c.cx);
                // Long long: the walk to the edge steps past the last row.
                long long y = alg::RoundF64(t * t * c.cy + 2 * t * r * c.cy + r * r * endY);
                // From the curve point, clears pixels towards the corner's top or bottom edge,
                // until the walk leaves the bounds.
                for (; y >= b.min.y && y <= b.max.y; y -= c.dy) out.Set(x, static_cast<int>(y), Color{});
            }
        }
        return out;
    };
}

Modification CutRel(double relWidth, double relHeight) {
    return [relWidth, relHeight](const RGBA& in) {
        // Sizes come from the maximum corner and are clamped at zero: relWidth 0.5 on a maximum x
        // of 100 gives 50.
        const int w = std::max(0, ToPixel(relWidth * in.Bounds().max.x));
        const int h = std::max(0, ToPixel(relHeight * in.Bounds().max.y));
        // A ratio far above 1 would only add transparent pixels; keep that
        // within what an image can hold.
        constexpr int kMaxSide = 1 << 15;
        if (w > kMaxSide || h > kMaxSide) {
            dlog::Error("CutRel past the image size:", relWidth, relHeight, in);
            return RGBA();
        }
        RGBA out(w, h);
        // A zero width or height returns the empty image without reading the input.
        if (out.Empty()) return out;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) out.Set(x, y, in.At(x, y));
        }
        return out;
    };
}

Modification FillMask(RGBA img) {
    return [img = std::move(img)](const RGBA& in) {
        RGBA out = CopyFromOrigin(in);
        const Rect& mb = img.Bounds();
        // Stops at the smaller of the mask's and the output's maximum corner on each axis.
        for (int i = 0; i < mb.max.x && i < out.Bounds().max.x; ++i) {
            for (int j = 0; j < mb.max.y && j < out.Bounds().max.y; ++j) {
                // The test reads the input's alpha; the output already holds the input's pixels
                // there.
                if (in.At(i, j).a == 0) out.Set(i, j, img.At(i, j));
            }
        }
        return out;
    };
}

}  // namespace zarn::render
