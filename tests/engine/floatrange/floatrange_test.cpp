/*
 * Checks float ranges by polling each one 5000 times with a fixed seed and keeping the lowest and
 * highest values seen. It also checks InRange and EnforceRange against a table. A LinearFloatRange
 * built directly with (3, 9) takes the larger end as its minimum: it polls over (3, 9] and counts
 * both ends as in. NewLinear orders its ends: it polls over [min, max) and counts neither end as
 * in.
 */
#include "floatrange/floatrange.h"

#include <gtest/gtest.h>

#include <vector>

namespace floatrange {
namespace {

// Starts inverted so the first polled value replaces both ends.
struct Bounds {
    double low = 1e300;
    double high = -1e300;
};

Bounds PolledBounds(const Range& r) {
    zarn::rng::Generator g(17);
    Bounds b;
    for (int i = 0; i < 5000; ++i) {
        const double v = r.Poll(g);
        b.low = std::min(b.low, v);
        b.high = std::max(b.high, v);
    }
    return b;
}

TEST(FloatRange, PollStaysBetweenTheEndsWhicheverIsLarger) {
    // Max 3, Min 9: u x (3 - 9) + 9 runs over (3, 9].
    const LinearFloatRange reversed(3, 9);
    const Bounds r = PolledBounds(reversed);
    EXPECT_GT(r.low, 3);
    EXPECT_LT(r.low, 3.05);
    EXPECT_LE(r.high, 9);
    EXPECT_GT(r.high, 8.95);

    const Bounds n = PolledBounds(*NewLinear(1.9, 2.1));
    EXPECT_GE(n.low, 1.9);
    EXPECT_LT(n.high, 2.1);

    // Doubling [1, 2) and negating it gives (-4, -2], so the open end moves to the low side.
    const Bounds m = PolledBounds(*NewLinear(1, 2)->Mult(-2));
    EXPECT_LE(m.low, -3.99);
    EXPECT_GT(m.low, -4);
    EXPECT_LE(m.high, -2);

    EXPECT_EQ(NewConstant(2.5)->Poll(), 2.5);
    EXPECT_EQ(NewConstant(2.5)->Mult(-2)->Poll(), -5);
}

TEST(FloatRange, InRangeAndEnforceRangeTable) {
    struct Case {
        const char* name;
        RangePtr range;
        double f;
        bool in;
        double enforced;
    };
    const RangePtr reversed = std::make_shared<LinearFloatRange>(3, 9);  // Max 3, Min 9
    const RangePtr ordered = NewLinear(3, 9);                           // Min 3, Max 9
    // Outside values clamp to the nearer end, as with 10 on the reversed range giving 9 and -1 on
    // the ordered range giving 3. The constant gives 2 for 7.
    const std::vector<Case> cases = {
        {"reversed low end is in", reversed, 3, true, 3},
        {"reversed high end is in", reversed, 9, true, 9},
        {"reversed inside", reversed, 5, true, 5},
        {"reversed above", reversed, 10, false, 9},
        {"reversed below", reversed, 1, false, 3},
        {"ordered low end is out", ordered, 3, false, 3},
        {"ordered high end is out", ordered, 9, false, 9},
        {"ordered inside", ordered, 4.5, true, 4.5},
        {"ordered above", ordered, 12, false, 9},
        {"ordered below", ordered, -1, false, 3},
        {"constant equal", NewConstant(2), 2, true, 2},
        {"constant other", NewConstant(2), 7, false, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.range->InRange(c.f), c.in) << c.name;
        EXPECT_EQ(c.range->EnforceRange(c.f), c.enforced) << c.name;
    }
}

}  // namespace
}  // namespace floatrange
