#include "structure/point_heap.h"

#include <bit>

#include <emmintrin.h>

namespace structure {

// Searches lower a cell's f seldom (a few in a hundred pushes), so a scan
// costs less than keeping every entry's place up to date through the sifts.
// It compares four cell numbers at once (SSE2, the x86-64 baseline).
void PointHeap::Lower(std::int32_t cell, std::int64_t f, int entries) {
    const std::size_t n = cells_.size();
    const __m128i wanted = _mm_set1_epi32(cell);
    std::size_t i = 0;
    for (; entries > 0 && i + 4 <= n; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells_.data() + i));
        for (unsigned hits = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, wanted))));
             hits != 0; hits &= hits - 1) {
            keys_[i + static_cast<std::size_t>(std::countr_zero(hits))] = f;
            --entries;
        }
    }
    for (; entries > 0 && i < n; ++i) {
        if (cells_[i] != cell) continue;
        keys_[i] = f;
        --entries;
    }
}

}  // namespace structure
