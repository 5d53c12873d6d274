// Compiled for the baseline like every other file: only the functions marked
// for AVX2 use it, and OverRow calls them only where the processor has it.
// Nothing from a shared header is instantiated here, so no AVX2 copy of an
// inline function can stand in for the baseline one elsewhere.
#include <immintrin.h>

#include <cstring>

#include "zarn/render/blit_plan.h"
#include "zarn/render/over.h"

namespace zarn::render {
namespace {

#define ZARN_AVX2 __attribute__((target("avx2")))

// Eight pixels of Over4's formula (over.cpp), lane for lane the same.
ZARN_AVX2 inline __m256i Channels(__m256i dc, __m256i sc, __m256i sc256, __m256i rest) {
    const __m256i y = _mm256_subs_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(dc, rest), sc256), sc);
    return _mm256_min_epu16(_mm256_srli_epi16(_mm256_mulhi_epu16(y, _mm256_set1_epi16(static_cast<short>(0x8101))), 7),
                            _mm256_set1_epi16(0x00ff));
}

ZARN_AVX2 inline __m256i Over8(__m256i d, __m256i s) {
    const __m256i low = _mm256_set1_epi16(0x00ff);
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i rest = _mm256_xor_si256(_mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16)), low);
    const __m256i rb = Channels(_mm256_and_si256(d, low), _mm256_and_si256(s, low), _mm256_slli_epi16(s, 8), rest);
    const __m256i ga = Channels(_mm256_srli_epi16(d, 8), _mm256_srli_epi16(s, 8), _mm256_andnot_si256(low, s), rest);
    return _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
}

ZARN_AVX2 inline __m128i Load4(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

ZARN_AVX2 inline void Store4(std::uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// Four pixels at a and four at b in one vector.
ZARN_AVX2 inline __m256i LoadTwo(const std::uint8_t* a, const std::uint8_t* b) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(Load4(a)), Load4(b), 1);
}

ZARN_AVX2 inline __m128i Load1(const std::uint8_t* p) {
    int v;
    std::memcpy(&v, p, 4);
    return _mm_cvtsi32_si128(v);
}

ZARN_AVX2 inline void Store1(std::uint8_t* p, __m128i v) {
    const int c = _mm_cvtsi128_si32(v);
    std::memcpy(p, &c, 4);
}

// One to three pixels into the low lanes and back.
ZARN_AVX2 inline __m256i LoadFew(const std::uint8_t* p, int n) {
    if (n == 1) return _mm256_zextsi128_si256(Load1(p));
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    if (n == 2) return _mm256_zextsi128_si256(two);
    return _mm256_zextsi128_si256(_mm_unpacklo_epi64(two, Load1(p + 8)));
}

ZARN_AVX2 inline void StoreFew(std::uint8_t* p, __m256i v, int n) {
    const __m128i low = _mm256_castsi256_si128(v);
    if (n == 1) {
        Store1(p, low);
        return;
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), low);
    if (n == 3) Store1(p + 8, _mm_unpackhi_epi64(low, low));
}

ZARN_AVX2 inline void Store8(std::uint8_t* d, const std::uint8_t* s) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
}

// n pixels copied; the last vector may overlap the one before, which writes
// the same bytes again.
ZARN_AVX2 inline void Copy(std::uint8_t* d, const std::uint8_t* s, int n) {
    if (n >= 8) {
        int i = 0;
        for (; i + 8 <= n; i += 8) Store8(d + i * 4, s + i * 4);
        if (i < n) Store8(d + (n - 8) * 4, s + (n - 8) * 4);
    } else if (n >= 4) {
        Store4(d, Load4(s));
        Store4(d + (n - 4) * 4, Load4(s + (n - 4) * 4));
    } else {
        StoreFew(d, LoadFew(s, n), n);
    }
}

}  // namespace

ZARN_AVX2 void OverPlanAvx2(const OverBlock& b, const BlitPlan& plan) {
    // A small sprite's rows are all asked for at once. The block's fields
    // are read into locals: every store could alias the record, which would
    // have them read again for every row.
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
                case BlitPlan::kPair: {
                    const std::ptrdiff_t at2 = static_cast<std::ptrdiff_t>(n) * 4;
                    const __m256i r = Over8(LoadTwo(d + at, d + at2), LoadTwo(s + at, s + at2));
                    Store4(d + at, _mm256_castsi256_si128(r));
                    Store4(d + at2, _mm256_extracti128_si256(r, 1));
                    break;
                }
                case BlitPlan::kFour:
                    Store4(d + at, _mm256_castsi256_si128(Over8(_mm256_zextsi128_si256(Load4(d + at)),
                                                                _mm256_zextsi128_si256(Load4(s + at)))));
                    break;
                case BlitPlan::kFew:
                    StoreFew(d + at, Over8(LoadFew(d + at, n), LoadFew(s + at, n)), n);
                    break;
                case BlitPlan::kCopy:
                    Copy(d + at, s + at, n);
                    break;
            }
        }
    }
}

ZARN_AVX2 void OverAvx2(const OverBlock& b) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const int wide = b.width & ~7;
    PrefetchRows(b, 0, kRowsAhead);
    for (int y = 0; y < b.height; ++y) {
        if (y + kRowsAhead < b.height) PrefetchRows(b, y + kRowsAhead, y + kRowsAhead + 1);
        std::uint8_t* d = b.d + y * b.dStride;
        const std::uint8_t* s = b.s + y * b.sStride;
        for (int i = 0; i < wide; i += 8, d += 32, s += 32) {
            const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(src, alphaMask), alphaMask)) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), src);
            } else if (!_mm256_testz_si256(src, src)) {
                const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), Over8(dst, src));
            }
        }
        // The row's last one to seven pixels: the baseline kernel gives the
        // same bytes.
        if (wide < b.width) OverSse2({d, 0, s, 0, b.width - wide, 1});
    }
}

#undef ZARN_AVX2

}  // namespace zarn::render
