#include "zarn/render/pixelpos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zarn::render {
namespace {

// Every drawn and culled position, particles included, becomes a pixel the
// same way.
TEST(ToPixel, TruncatesTowardZeroAndSaturates) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        double v;
        int want;
    };
    for (const Case& c : {Case{2.7, 2}, Case{-2.7, -2}, Case{0.0, 0}, Case{-0.5, 0}, Case{NAN, 0}, Case{-NAN, 0},
                          Case{1e300, kMax}, Case{INFINITY, kMax}, Case{-1e300, kMin}, Case{-INFINITY, kMin},
                          Case{2147483647.5, kMax}, Case{-2147483648.5, kMin}}) {
        EXPECT_EQ(ToPixel(c.v), c.want) << c.v;
    }
}

}  // namespace
}  // namespace zarn::render
