/*
 * A table of y values and offsets shows that DrawParticle's layer is y plus its offset, truncated
 * toward zero, plus 48, with NaN giving 48 and huge values saturating at the int limits.
 */
#include "class/draw_particle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace class_ {
namespace {

using zarn::physics::NewVector;
using zarn::physics::Vector;

TEST(DrawParticleTest, LayerIsTheTruncatedYPlus48) {
    struct Case {
        double y;
        double offY;
        int layer;
    };
    const std::vector<Case> cases{
        {100.7, 0, 148},  // truncation, not rounding
        {-0.5, 0, 48},    // toward zero, not down
        {-3.9, 0, 45},
        {0, 0, 48},
        {90, 10.5, 148},  // the offset counts
        {std::numeric_limits<double>::quiet_NaN(), 0, 48},
        {1e300, 0, std::numeric_limits<int>::max()},  // saturates, never wraps
        {-1e300, 0, std::numeric_limits<int>::min() + 48},
    };
    for (const auto& c : cases) {
        // The vector is rebuilt from NewVector's cells with the case's y offset, so 90 with offset
        // 10.5 gives 100.5, truncated to 100, plus 48 = 148.
        auto base = NewVector(7, c.y);
        const Vector v(base.XCell(), base.YCell(), 0, c.offY);
        EXPECT_EQ(DrawParticle(v), c.layer) << "y " << c.y << " offset " << c.offY;
    }
}

}  // namespace
}  // namespace class_
