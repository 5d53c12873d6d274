/*
 * Checks Stringf64, which joins doubles with ", " in general notation with five significant
 * digits. The largest finite double prints as ∞, while a true infinity prints as +Inf or -Inf.
 */
#include "printutil/printutil.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace printutil {
namespace {

TEST(Stringf64, GeneralNotationWithFiveDigitsAndInfinityMarkers) {
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        std::vector<double> in;
        const char* out;
    };
    // 123456 rounds to 1.2346e+05. 99999 stays fixed, but 100000 switches to exponent form.
    const std::vector<Case> cases = {
        {{1, 2.5, 123456, kMax}, "1, 2.5, 1.2346e+05, \u221e"},
        {{-kMax, kInf, -kInf}, "-\u221e, +Inf, -Inf"},
        {{0.0001, 0.00001234567, 99999, 100000}, "0.0001, 1.2346e-05, 99999, 1e+05"},
        {{-3.14159265, 0, 1.5e300}, "-3.1416, 0, 1.5e+300"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Stringf64(c.in), c.out);
}

}  // namespace
}  // namespace printutil
