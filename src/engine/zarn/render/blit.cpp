#include "zarn/render/blit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "zarn/render/over.h"
#include "zarn/render/blit_plan.h"

namespace zarn::render {
namespace {

// Clamps a 64-bit coordinate into int; offsets added to saturated positions
// must not wrap around onto the screen.
int Clamp(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void BlitDraw(RGBA& buffer, const RGBA& img, int x, int y) {
    const Rect& bb = buffer.Bounds();
    const Rect& ib = img.Bounds();
    // Image pixel (sx, sy) lands on buffer pixel (sx + dx, sy + dy).
    const long long dx = static_cast<long long>(x) + bb.min.x;
    const long long dy = static_cast<long long>(y) + bb.min.y;
    const long long left = ib.min.x + dx;
    const long long top = ib.min.y + dy;
    if (!ib.Empty() && left >= bb.min.x && top >= bb.min.y && ib.max.x + dx <= bb.max.x && ib.max.y + dy <= bb.max.y) {
        // Wholly inside, as a sprite mostly is: no clipping, and the plan,
        // which is for the whole image, serves. It is asked for after the
        // buffer's row is taken: an image drawn onto its own pixels has none.
        const OverBlock block{buffer.Row(static_cast<int>(top)) + static_cast<std::ptrdiff_t>(left - bb.min.x) * 4,
                              buffer.Stride(), img.Row(ib.min.y), img.Stride(), ib.Dx(), ib.Dy()};
        if (const BlitPlan* plan = img.Plan()) {
            OverPlan(block, *plan);
        } else {
            Over(block);
        }
        return;
    }

    // Clipped: blended in place, a plan being for the whole image.
    const Rect placed{{Clamp(left), Clamp(top)}, {Clamp(ib.max.x + dx), Clamp(ib.max.y + dy)}};
    const Rect target = placed.Intersect(bb);
    if (target.Empty()) return;
    const int sx = static_cast<int>(target.min.x - dx);
    const int sy = static_cast<int>(target.min.y - dy);
    Over({buffer.Row(target.min.y) + static_cast<std::ptrdiff_t>(target.min.x - bb.min.x) * 4, buffer.Stride(),
          img.Row(sy) + static_cast<std::ptrdiff_t>(sx - ib.min.x) * 4, img.Stride(), target.Dx(), target.Dy()});
}

}  // namespace zarn::render
