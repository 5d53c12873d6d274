#include "zarn/render/blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include <emmintrin.h>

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

// Four pixels of "over" at once, in 16-bit lanes, giving exactly what Over
// gives. With t = d * (255 - sa), Over is (t + floor(2t / 255) + 257 s) >> 8,
// capped at 255; 257 s >> 8 splits into s + (s >> 8), so every partial sum
// fits a lane (saturating where only a capped result could follow).
inline __m128i Over4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i below128 = _mm_set1_epi16(127);
    const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
    const auto lanes = [&](__m128i dst, __m128i src) {
        // Each pixel's alpha in all four of its channels' lanes.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
        const __m128i t = _mm_mullo_epi16(dst, _mm_sub_epi16(full, alpha));
        // floor(2t / 255) = 2 floor(t / 255) + (1 when t mod 255 > 127).
        const __m128i u = _mm_srli_epi16(_mm_mulhi_epu16(t, by255), 7);
        const __m128i rem = _mm_sub_epi16(t, _mm_mullo_epi16(u, full));
        const __m128i q = _mm_sub_epi16(_mm_add_epi16(u, u), _mm_cmpgt_epi16(rem, below128));
        const __m128i sum = _mm_adds_epu16(_mm_adds_epu16(t, q), src);
        return _mm_add_epi16(_mm_srli_epi16(sum, 8), src);
    };
    const __m128i lo = lanes(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero));
    const __m128i hi = lanes(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero));
    return _mm_packus_epi16(lo, hi);
}

// One row: groups of four pixels in SSE2 (the x86-64 baseline), sprites'
// opaque insides and clear corners taking the short ways, then the rest one
// by one.
void OverRow(std::uint8_t* d, const std::uint8_t* s, int width) {
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 4 <= width; i += 4, d += 16, s += 16) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, alphaMask), alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), src);
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi8(src, zero)) != 0xffff) {
            const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), Over4(dst, src));
        }
    }
    for (; i < width; ++i, d += 4, s += 4) {
        const std::uint8_t sa = s[3];
        if (sa == 0xff) {
            std::memcpy(d, s, 4);
        } else if (sa != 0 || (s[0] | s[1] | s[2]) != 0) {
            Over(d, s);
        }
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
        OverRow(d, s, width);
    }
}

}  // namespace zarn::render
