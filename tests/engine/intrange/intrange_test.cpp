/*
 * Checks integer ranges by collecting every value that 2000 seeded polls produce and comparing the
 * set with the expected one. NewLinear includes both ends whichever order they come in. Mult
 * scales both bounds and reorders them when the factor is negative. Infinite ranges poll INT_MAX
 * even when multiplied. Extreme bounds and products that overflow saturate instead of wrapping.
 */
#include "intrange/intrange.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace intrange {
namespace {

// Every value a range polls over many seeded draws.
std::set<int> Polled(const Range& r, std::uint64_t seed = 1) {
    // The fixed seed makes each set reproducible; 2000 draws over these few values are expected to
    // hit every one.
    zarn::rng::Generator g(seed);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(r.Poll(g));
    return seen;
}

std::set<int> Between(int lo, int hi) {
    std::set<int> s;
    for (int v = lo; v <= hi; ++v) s.insert(v);
    return s;
}

TEST(IntRange, PollTable) {
    struct Case {
        const char* name;
        RangePtr range;
        std::set<int> values;
    };
    // Mult(-2) on 1..3 gives -6..-2, and Mult(0) collapses any range to {0}.
    const std::vector<Case> cases = {
        {"linear both ends included", NewLinear(5, 2), Between(2, 5)},
        {"equal ends are a constant", NewLinear(3, 3), {3}},
        {"constant", NewConstant(-7), {-7}},
        {"infinite", NewInfinite(), {2147483647}},
        {"times two", NewLinear(1, 3)->Mult(2), Between(2, 6)},
        {"negative factor keeps the bounds in order", NewLinear(1, 3)->Mult(-2), Between(-6, -2)},
        {"negative factor over zero", NewLinear(-1, 2)->Mult(-1), Between(-2, 1)},
        {"zero factor", NewLinear(1, 3)->Mult(0), {0}},
        {"constant times", NewConstant(4)->Mult(-3), {-12}},
        {"infinite times", NewInfinite()->Mult(-5), {2147483647}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Polled(*c.range), c.values) << c.name;
    }
}

TEST(IntRange, ExtremeBoundsNeitherOverflowNorLeaveTheRange) {
    // This span runs from INT_MIN to INT_MAX, wider than an int difference can hold; draws of both
    // signs show the polls cover it.
    const RangePtr wide = NewLinear(INT_MAX, INT_MIN);
    zarn::rng::Generator g(3);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = wide->Poll(g);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    // Products beyond int saturate instead of wrapping round.
    EXPECT_EQ(Polled(*NewLinear(INT_MAX - 1, INT_MAX)->Mult(-2)), (std::set<int>{INT_MIN}));
    // INT_MAX doubled saturates at INT_MAX.
    EXPECT_EQ(NewConstant(INT_MAX)->Mult(2)->Poll(g), INT_MAX);
}

TEST(IntRange, SharedSourceDrawsStayInRange) {
    const RangePtr r = NewLinear(10, 12);
    for (int i = 0; i < 100; ++i) {
        // Poll without a generator draws from a shared source, so only the bounds are checked.
        const int v = r->Poll();
        EXPECT_GE(v, 10);
        EXPECT_LE(v, 12);
    }
}

}  // namespace
}  // namespace intrange
