#include "platform/scale.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

using zarn::render::Color;
using zarn::render::Rect;
using zarn::render::RGBA;

namespace {

// The source coordinate under the centre of destination pixel d (counted
// from the destination's edge): (d + 1/2) * sLen / dLen, in integers.
int SourceAt(int d, int dLen, int sLen) {
    return static_cast<int>(((2 * static_cast<std::int64_t>(d) + 1) * sLen) / (2 * static_cast<std::int64_t>(dLen)));
}

// One size to the same size: each destination row is the source row moved
// by a fixed offset, copied in runs; what falls outside the source is
// transparent, as in the scaled path.
void CopyUnscaled(RGBA& dst, Rect dr, Rect clip, const RGBA& src, Rect sr) {
    const int dx = sr.min.x - dr.min.x;
    const int dy = sr.min.y - dr.min.y;
    const Rect& have = src.Bounds();
    // The destination columns whose source column lies inside the source.
    const int inFrom = std::clamp(have.min.x - dx, clip.min.x, clip.max.x);
    const int inTo = std::clamp(have.max.x - dx, inFrom, clip.max.x);
    const auto bytes = [](int pixels) { return static_cast<std::size_t>(pixels) * 4; };
    for (int y = clip.min.y; y < clip.max.y; ++y) {
        std::uint8_t* out = dst.Row(y) + bytes(clip.min.x - dst.Bounds().min.x);
        const int sy = y + dy;
        if (sy < have.min.y || sy >= have.max.y) {
            std::memset(out, 0, bytes(clip.Dx()));
            continue;
        }
        std::memset(out, 0, bytes(inFrom - clip.min.x));
        out += bytes(inFrom - clip.min.x);
        std::memcpy(out, src.Row(sy) + bytes(inFrom + dx - have.min.x), bytes(inTo - inFrom));
        out += bytes(inTo - inFrom);
        std::memset(out, 0, bytes(clip.max.x - inTo));
    }
}

}  // namespace

void ScaleNearest(RGBA& dst, Rect dr, const RGBA& src, Rect sr) {
    if (dr.Empty() || sr.Empty()) return;
    const Rect clip = dr.Intersect(dst.Bounds());
    if (clip.Empty()) return;
    const Rect& have = src.Bounds();

    if (dr.Dx() == sr.Dx() && dr.Dy() == sr.Dy()) {
        CopyUnscaled(dst, dr, clip, src, sr);
        return;
    }

    std::vector<int> columns(static_cast<std::size_t>(clip.Dx()));
    for (int x = clip.min.x; x < clip.max.x; ++x) {
        columns[static_cast<std::size_t>(x - clip.min.x)] = sr.min.x + SourceAt(x - dr.min.x, dr.Dx(), sr.Dx());
    }
    for (int y = clip.min.y; y < clip.max.y; ++y) {
        const int sy = sr.min.y + SourceAt(y - dr.min.y, dr.Dy(), sr.Dy());
        const bool rowInside = sy >= have.min.y && sy < have.max.y;
        std::uint8_t* out = dst.Row(y) + static_cast<std::ptrdiff_t>(clip.min.x - dst.Bounds().min.x) * 4;
        const std::uint8_t* in = rowInside ? src.Row(sy) : nullptr;
        for (int sx : columns) {
            if (rowInside && sx >= have.min.x && sx < have.max.x) {
                const std::uint8_t* p = in + static_cast<std::ptrdiff_t>(sx - have.min.x) * 4;
                out[0] = p[0];
                out[1] = p[1];
                out[2] = p[2];
                out[3] = p[3];
            } else {
                out[0] = out[1] = out[2] = out[3] = 0;
            }
            out += 4;
        }
    }
}

}  // namespace platform
