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
    const Rect placed{{Clamp(ib.min.x + dx), Clamp(ib.min.y + dy)}, {Clamp(ib.max.x + dx), Clamp(ib.max.y + dy)}};
    const Rect target = placed.Intersect(bb);
    if (target.Empty()) return;

    const int sx = static_cast<int>(target.min.x - dx);
    const int sy = static_cast<int>(target.min.y - dy);
    const OverBlock block{buffer.Row(target.min.y) + static_cast<std::ptrdiff_t>(target.min.x - bb.min.x) * 4,
                          buffer.Stride(), img.Row(sy) + static_cast<std::ptrdiff_t>(sx - ib.min.x) * 4,
                          img.Stride(), target.Dx(), target.Dy()};
    // A plan is for the whole image; a clipped one is blended in place.
    // After the buffer's row is taken: an image drawn onto its own pixels
    // has no plan.
    const BlitPlan* plan = target == placed ? img.Plan() : nullptr;
    if (plan) {
        OverPlan(block, *plan);
    } else {
        Over(block);
    }
}

}  // namespace zarn::render
