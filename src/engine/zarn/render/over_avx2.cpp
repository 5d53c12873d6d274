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

// Eight pixels of Over4's formula (over.cpp), lane for lane the same, with
// byte shuffles (a port of their own) in place of the shifts and the cap
// that crowd the two multiplying ports a sprite's blend waits on. With x
// the product's high half, at most 33024, the channel min(x >> 7, 255)
// sits in the high byte of x + x saturated at 65535.
ZARN_AVX2 inline __m256i Capped2x(__m256i dc, __m256i sc, __m256i sc256, __m256i rest) {
    const __m256i y = _mm256_subs_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(dc, rest), sc256), sc);
    const __m256i x = _mm256_mulhi_epu16(y, _mm256_set1_epi16(static_cast<short>(0x8101)));
    return _mm256_adds_epu16(x, x);
}

ZARN_AVX2 inline __m256i Over8(__m256i d, __m256i s) {
    const __m256i low = _mm256_set1_epi16(0x00ff);
    // Each pixel's alpha into the low byte of both its lanes.
    const __m256i alphas = _mm256_setr_epi8(3, -128, 3, -128, 7, -128, 7, -128, 11, -128, 11, -128, 15, -128, 15, -128,
                                            3, -128, 3, -128, 7, -128, 7, -128, 11, -128, 11, -128, 15, -128, 15, -128);
    const __m256i rest = _mm256_xor_si256(_mm256_shuffle_epi8(s, alphas), low);
    // The low byte of every 16-bit lane moved up, and the high one down.
    const __m256i lowToHigh = _mm256_setr_epi8(-128, 0, -128, 2, -128, 4, -128, 6, -128, 8, -128, 10, -128, 12, -128, 14,
                                               -128, 0, -128, 2, -128, 4, -128, 6, -128, 8, -128, 10, -128, 12, -128, 14);
    const __m256i highToLow = _mm256_setr_epi8(1, -128, 3, -128, 5, -128, 7, -128, 9, -128, 11, -128, 13, -128, 15, -128,
                                               1, -128, 3, -128, 5, -128, 7, -128, 9, -128, 11, -128, 13, -128, 15, -128);
    const __m256i rb = Capped2x(_mm256_and_si256(d, low), _mm256_and_si256(s, low), _mm256_shuffle_epi8(s, lowToHigh), rest);
    const __m256i ga = Capped2x(_mm256_shuffle_epi8(d, highToLow), _mm256_shuffle_epi8(s, highToLow),
                                _mm256_andnot_si256(low, s), rest);
    return _mm256_or_si256(_mm256_shuffle_epi8(rb, highToLow), _mm256_andnot_si256(low, ga));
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

// A small image through its plan's spans (BlitPlan::Spans). Every row is
// asked for at once, and the copies, which only write, go first: by the
// time the windows read the destination, its rows have come in.
ZARN_AVX2 void OverSpans(const OverBlock& b, const BlitPlan::Spans& spans) {
    std::uint8_t* const d = b.d;
    const std::uint8_t* const s = b.s;
    const std::ptrdiff_t dStride = b.dStride;
    const std::ptrdiff_t lastByte = static_cast<std::ptrdiff_t>(b.width) * 4 - 1;
    for (int y = 0, height = b.height; y < height; ++y) {
        _mm_prefetch(reinterpret_cast<const char*>(d + y * dStride), _MM_HINT_T0);
        _mm_prefetch(reinterpret_cast<const char*>(d + y * dStride + lastByte), _MM_HINT_T0);
    }
    const auto dAt = [&](BlitPlan::Place p) { return d + p.row * dStride + p.colByte; };
    const auto sAt = [&](BlitPlan::Place p) { return s + p.src; };
    for (const BlitPlan::Place p : spans.copies8) Store8(dAt(p), sAt(p));
    for (const BlitPlan::Place p : spans.copies4) Store4(dAt(p), Load4(sAt(p)));
    const BlitPlan::Place* w = spans.windowPairs.data();
    for (const BlitPlan::Place* const end = w + spans.windowPairs.size(); w != end; w += 2) {
        std::uint8_t* const d0 = dAt(w[0]);
        std::uint8_t* const d1 = dAt(w[1]);
        const __m256i r = Over8(LoadTwo(d0, d1), LoadTwo(sAt(w[0]), sAt(w[1])));
        Store4(d0, _mm256_castsi256_si128(r));
        Store4(d1, _mm256_extracti128_si256(r, 1));
    }
    for (const BlitPlan::Place p : spans.fours) {
        std::uint8_t* const d0 = dAt(p);
        Store4(d0, _mm256_castsi256_si128(Over8(_mm256_zextsi128_si256(Load4(d0)), _mm256_zextsi128_si256(Load4(sAt(p))))));
    }
}

}  // namespace

ZARN_AVX2 void OverPlanAvx2(const OverBlock& b, const BlitPlan& plan) {
    if (plan.spans) {
        OverSpans(b, *plan.spans);
        return;
    }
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
