#include "zarn/render/blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace zarn::render {
namespace {

// Clamps a 64-bit coordinate into int; offsets added to saturated positions
// must not wrap around onto the screen.
int Clamp(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// One pixel of "over" in 16-bit precision: d' = d * (1 - sa) + s. A source
// channel above its alpha (not a valid premultiplied colour) saturates
// instead of wrapping round to black.
inline void Over(std::uint8_t* d, const std::uint8_t* s) {
    constexpr std::uint32_t m = 0xffff;
    const std::uint32_t sa = s[3] * 0x101u;
    const std::uint32_t a = (m - sa) * 0x101u;
    for (int c = 0; c < 4; ++c) {
        d[c] = static_cast<std::uint8_t>(std::min((d[c] * a / m + s[c] * 0x101u) >> 8, 255u));
    }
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

    const int width = target.Dx();
    for (int ty = target.min.y; ty < target.max.y; ++ty) {
        std::uint8_t* d = buffer.Row(ty) + static_cast<std::ptrdiff_t>(target.min.x - bb.min.x) * 4;
        const int sy = static_cast<int>(ty - dy);
        const int sx = static_cast<int>(target.min.x - dx);
        const std::uint8_t* s = img.Row(sy) + static_cast<std::ptrdiff_t>(sx - ib.min.x) * 4;
        for (int i = 0; i < width; ++i, d += 4, s += 4) {
            const std::uint8_t sa = s[3];
            if (sa == 0xff) {
                std::memcpy(d, s, 4);
            } else if (sa != 0 || (s[0] | s[1] | s[2]) != 0) {
                Over(d, s);
            }
        }
    }
}

}  // namespace zarn::render
