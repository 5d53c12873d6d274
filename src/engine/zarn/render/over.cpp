#include "zarn/render/over.h"

#include <algorithm>
#include <cstring>

#include <emmintrin.h>
#include <xmmintrin.h>

#include "zarn/render/blit_plan.h"

namespace zarn::render {
namespace {

// One pixel of "over" in 16-bit precision: d' = d * (1 - sa) + s. A source
// channel above its alpha (not a valid premultiplied colour) saturates
// instead of wrapping round to black.
inline void OverPixel(std::uint8_t* d, const std::uint8_t* s) {
    constexpr std::uint32_t m = 0xffff;
    const std::uint32_t sa = s[3] * 0x101u;
    const std::uint32_t a = (m - sa) * 0x101u;
    for (int c = 0; c < 4; ++c) {
        d[c] = static_cast<std::uint8_t>(std::min((d[c] * a / m + s[c] * 0x101u) >> 8, 255u));
    }
}

// OverPixel, four pixels at once and exactly. Its result simplifies to
// floor(257 y / 65280) with y = d (255 - sa) + 255 s, and that is
// (y * 0x8101) >> 23 for every 16-bit y (checked for all of them: the high
// half of the product, then 7 more bits). y stays within 65025 for valid
// colours; for a channel above its alpha the sums saturate, and the result
// is capped at 255.
// Red/blue and green/alpha sit in the low and high bytes of 16-bit lanes,
// so no unpacking is needed and each pixel's 255 - sa serves both.
inline __m128i Over4(__m128i d, __m128i s) {
    const __m128i low = _mm_set1_epi16(0x00ff);
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8101));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i rest = _mm_xor_si128(_mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)), low);
    const auto channels = [&](__m128i dc, __m128i sc, __m128i sc256) {
        const __m128i y = _mm_subs_epu16(_mm_adds_epu16(_mm_mullo_epi16(dc, rest), sc256), sc);
        // At most 511: the signed minimum serves.
        return _mm_min_epi16(_mm_srli_epi16(_mm_mulhi_epu16(y, magic), 7), low);
    };
    const __m128i rb = channels(_mm_and_si128(d, low), _mm_and_si128(s, low), _mm_slli_epi16(s, 8));
    const __m128i ga = channels(_mm_srli_epi16(d, 8), _mm_srli_epi16(s, 8), _mm_andnot_si128(low, s));
    return _mm_or_si128(rb, _mm_slli_epi16(ga, 8));
}

// Sprites' opaque insides and clear corners take the short ways, whose
// bytes are what OverPixel would give; the rest goes one pixel at a time.
inline void OverRow(std::uint8_t* d, const std::uint8_t* s, int width) {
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
            OverPixel(d, s);
        }
    }
}

inline __m128i LoadPixel(const std::uint8_t* p) {
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

inline void StorePixel(std::uint8_t* p, __m128i v) {
    const int c = _mm_cvtsi128_si32(v);
    std::memcpy(p, &c, 4);
}

// One to three pixels into the low lanes of a vector and back.
inline __m128i LoadFew(const std::uint8_t* p, int n) {
    if (n == 1) return LoadPixel(p);
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    if (n == 2) return two;
    return _mm_unpacklo_epi64(two, LoadPixel(p + 8));
}

inline void StoreFew(std::uint8_t* p, __m128i v, int n) {
    if (n == 1) {
        StorePixel(p, v);
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
    if (n == 3) StorePixel(p + 8, _mm_unpackhi_epi64(v, v));
}

inline void Copy4(std::uint8_t* d, const std::uint8_t* s) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s)));
}

// n pixels copied; the last vector may overlap the one before, which writes
// the same bytes again.
inline void CopyRun(std::uint8_t* d, const std::uint8_t* s, int n) {
    if (n < 4) {
        StoreFew(d, LoadFew(s, n), n);
        return;
    }
    int i = 0;
    for (; i + 4 <= n; i += 4) Copy4(d + i * 4, s + i * 4);
    if (i < n) Copy4(d + (n - 4) * 4, s + (n - 4) * 4);
}

inline void BlendFour(std::uint8_t* d, const std::uint8_t* s) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), Over4(dst, src));
}

}  // namespace

void OverPlanSse2(const OverBlock& b, const BlitPlan& plan) {
    // As OverPlanAvx2.
    PrefetchRows(b, 0, kRowsAhead);
    std::uint8_t* d = b.d;
    const std::uint8_t* s = b.s;
    const std::ptrdiff_t dStride = b.dStride;
    const std::ptrdiff_t sStride = b.sStride;
    const BlitPlan::Step* step = plan.steps.data();
    const std::uint32_t* rowEnd = plan.rowStart.data() + 1;
    for (int y = 0, height = b.height; y < height; ++y, d += dStride, s += sStride) {
        if (y + kRowsAhead < height) PrefetchRows(b, y + kRowsAhead, y + kRowsAhead + 1);
        const BlitPlan::Step* const end = plan.steps.data() + rowEnd[y];
        for (; step != end; ++step) {
            const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(step->at) * 4;
            const int n = static_cast<int>(step->n);
            switch (step->kind) {
                case BlitPlan::kPair:
                    BlendFour(d + at, s + at);
                    BlendFour(d + static_cast<std::ptrdiff_t>(n) * 4, s + static_cast<std::ptrdiff_t>(n) * 4);
                    break;
                case BlitPlan::kFour:
                    BlendFour(d + at, s + at);
                    break;
                case BlitPlan::kFew:
                    StoreFew(d + at, Over4(LoadFew(d + at, n), LoadFew(s + at, n)), n);
                    break;
                case BlitPlan::kCopy:
                    CopyRun(d + at, s + at, n);
                    break;
            }
        }
    }
}

void OverPlan(const OverBlock& b, const BlitPlan& plan) {
    static const auto kernel = HasAvx2() ? OverPlanAvx2 : OverPlanSse2;
    kernel(b, plan);
}

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

void PrefetchRows(OverBlock b, int from, int to) {
    const std::ptrdiff_t lastByte = static_cast<std::ptrdiff_t>(b.width) * 4 - 1;
    for (int y = from; y < std::min(to, b.height); ++y) {
        const std::uint8_t* row = b.d + y * b.dStride;
        _mm_prefetch(reinterpret_cast<const char*>(row), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(row + lastByte), _MM_HINT_T0);
    }
}

void OverSse2(const OverBlock& b) {
    PrefetchRows(b, 0, kRowsAhead);
    for (int y = 0; y < b.height; ++y) {
        if (y + kRowsAhead < b.height) PrefetchRows(b, y + kRowsAhead, y + kRowsAhead + 1);
        OverRow(b.d + y * b.dStride, b.s + y * b.sStride, b.width);
    }
}

void Over(const OverBlock& b) {
    static const auto kernel = HasAvx2() ? OverAvx2 : OverSse2;
    kernel(b);
}

}  // namespace zarn::render
