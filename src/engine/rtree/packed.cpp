#include "rtree/packed.h"

namespace rtree {

PackedQuery::PackedQuery(const Rect& bb) : overlapsUnitDepth(0 < bb.q[2] && bb.p[2] < 1) {
    for (std::size_t axis = 0; axis < 3; ++axis) {
        lo[axis] = _mm_set1_pd(bb.p[axis]);
        hi[axis] = _mm_set1_pd(bb.q[axis]);
    }
}

void PackedBoxes::Set(std::size_t i, const Rect& r) {
    Pair& pair = pairs_[i / 2];
    for (std::size_t axis = 0; axis < 3; ++axis) {
        pair.lo[axis][i % 2] = r.p[axis];
        pair.hi[axis][i % 2] = r.q[axis];
    }
    const std::uint64_t bit = std::uint64_t{1} << i;
    otherDepth_ = r.p[2] == 0 && r.q[2] == 1 ? otherDepth_ & ~bit : otherDepth_ | bit;
}

Rect PackedBoxes::Get(std::size_t i) const {
    const Pair& pair = pairs_[i / 2];
    Rect r;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        r.p[axis] = pair.lo[axis][i % 2];
        r.q[axis] = pair.hi[axis][i % 2];
    }
    return r;
}

std::uint64_t PackedBoxes::Overlapping(const PackedQuery& q, std::size_t count) const {
    const std::uint64_t counted = (std::uint64_t{1} << count) - 1;
    if ((otherDepth_ & counted) != 0) return overlapping<3>(q, count);
    // Every box is one deep in z from 0 to 1: the z test has one answer for
    // all of them, and x and y decide.
    return q.overlapsUnitDepth ? overlapping<2>(q, count) : 0;
}

template <std::size_t Axes>
std::uint64_t PackedBoxes::overlapping(const PackedQuery& q, std::size_t count) const {
    std::uint64_t mask = 0;
    const std::size_t pairs = (count + 1) / 2;
    for (std::size_t k = 0; k < pairs; ++k) {
        const Pair& pair = pairs_[k];
        // Ordered compares, so a NaN corner overlaps nothing, as in the
        // scalar test.
        __m128d in = _mm_and_pd(_mm_cmplt_pd(_mm_load_pd(pair.lo[0]), q.hi[0]),
                                _mm_cmplt_pd(q.lo[0], _mm_load_pd(pair.hi[0])));
        for (std::size_t axis = 1; axis < Axes; ++axis) {
            in = _mm_and_pd(in, _mm_cmplt_pd(_mm_load_pd(pair.lo[axis]), q.hi[axis]));
            in = _mm_and_pd(in, _mm_cmplt_pd(q.lo[axis], _mm_load_pd(pair.hi[axis])));
        }
        mask |= static_cast<std::uint64_t>(_mm_movemask_pd(in)) << (2 * k);
    }
    // An odd count leaves a stale box in the last pair's second lane.
    return mask & ((std::uint64_t{1} << count) - 1);
}

}  // namespace rtree
