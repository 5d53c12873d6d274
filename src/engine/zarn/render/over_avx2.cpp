// Compiled for the baseline like every other file: only the functions marked
// for AVX2 use it, and OverRow calls them only where the processor has it.
// Nothing from a shared header is instantiated here, so no AVX2 copy of an
// inline function can stand in for the baseline one elsewhere.
#include <immintrin.h>

#include "zarn/render/over.h"

namespace zarn::render {
namespace {

#define ZARN_AVX2 __attribute__((target("avx2")))

// Eight pixels of Over4's formula (over.cpp), lane for lane the same.
ZARN_AVX2 inline __m256i Channels(__m256i dc, __m256i sc, __m256i sc256, __m256i rest) {
    const __m256i one = _mm256_set1_epi16(1);
    const __m256i y = _mm256_subs_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(dc, rest), sc256), sc);
    const __m256i x = _mm256_adds_epu16(y, _mm256_srli_epi16(y, 8));
    return _mm256_srli_epi16(_mm256_adds_epu16(_mm256_adds_epu16(x, one), _mm256_srli_epi16(x, 8)), 8);
}

ZARN_AVX2 inline __m256i Over8(__m256i d, __m256i s) {
    const __m256i low = _mm256_set1_epi16(0x00ff);
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i rest = _mm256_xor_si256(_mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16)), low);
    const __m256i rb = Channels(_mm256_and_si256(d, low), _mm256_and_si256(s, low), _mm256_slli_epi16(s, 8), rest);
    const __m256i ga = Channels(_mm256_srli_epi16(d, 8), _mm256_srli_epi16(s, 8), _mm256_andnot_si256(low, s), rest);
    return _mm256_or_si256(rb, _mm256_slli_epi16(ga, 8));
}

}  // namespace

ZARN_AVX2 void OverAvx2(const OverBlock& b) {
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const int wide = b.width & ~7;
    for (int y = 0; y < b.height; ++y) {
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
