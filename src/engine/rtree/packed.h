#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <emmintrin.h>

#include "rtree/rect.h"

namespace rtree {

// A query box spread over SSE2 lanes once per search, so each node's test
// needs no setup of its own.
struct PackedQuery {
    explicit PackedQuery(const Rect& bb);

    __m128d lo[3];
    __m128d hi[3];
    // Whether the query overlaps a box one deep in z, from 0 to 1, on the z
    // axis: every box of the game's is, so a node of such boxes answers the
    // z test once instead of per box.
    bool overlapsUnitDepth;
};

// A node's boxes kept a second time, two to a block with each axis's
// minimums and maximums side by side. A search tests a whole node with two
// boxes per compare and branches once per box it keeps instead of once per
// box it looks at, which is what made the plain test on whole entries slow.
// SSE2 is the x86-64 baseline, so this needs no extra compiler flags.
class PackedBoxes {
public:
    // The most boxes a node holds: its maximum and the one it takes before
    // it is split.
    static constexpr std::size_t kSlots = 41;

    // Box i from now on; i below kSlots.
    void Set(std::size_t i, const Rect& r);
    Rect Get(std::size_t i) const;

    // Bit i is set when box i overlaps the query by a positive amount on
    // every axis: boxes that only share a border or a corner do not
    // overlap. Boxes from count on are not looked at.
    std::uint64_t Overlapping(const PackedQuery& q, std::size_t count) const;

private:
    template <std::size_t Axes>
    std::uint64_t overlapping(const PackedQuery& q, std::size_t count) const;

    struct alignas(16) Pair {
        double lo[3][2];
        double hi[3][2];
    };
    static_assert(kSlots < 64, "the overlap mask has a bit per box");

    std::array<Pair, (kSlots + 1) / 2> pairs_{};
    // Bit i is set when box i is not one deep in z from 0 to 1.
    std::uint64_t otherDepth_ = 0;
};

}  // namespace rtree
