/*
 * Checks that `DurationString` writes a nanosecond duration in hours, minutes and seconds, or as a
 * single smaller unit. It drops trailing zero decimals, puts a sign in front of negative values,
 * and handles both ends of the 64-bit range.
 */
#include "scenes/duration_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace scenes {
namespace {

using namespace std::chrono_literals;

// One input and the exact text it must produce.
struct DurationCase {
    std::chrono::nanoseconds d;
    std::string text;
};

// Named by the expected text in the test list.
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.d.count() << "ns as " << c.text; }

class DurationStringTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationStringTest, WritesTheLargestUnitsWithOnlyTheDecimalsNeeded) {
    EXPECT_EQ(DurationString(GetParam().d), GetParam().text);
}

// Zero prints as "0s", not "0ns". Anything under a second keeps its own unit, as in 999.999999ms.
// 90500ms is 1m30.5s. The int64 maximum, 9223372036854775807ns, is 9223372036s or 2562047h47m16s,
// plus .854775807. The minimum is one nanosecond larger in size.
INSTANTIATE_TEST_SUITE_P(
    Durations, DurationStringTest,
    ::testing::Values(DurationCase{0ns, "0s"}, DurationCase{1ns, "1ns"}, DurationCase{250ns, "250ns"},
                      DurationCase{999ns, "999ns"}, DurationCase{1us, "1µs"}, DurationCase{1100ns, "1.1µs"},
                      DurationCase{1ms, "1ms"}, DurationCase{1500us, "1.5ms"},
                      DurationCase{999'999'999ns, "999.999999ms"}, DurationCase{1s, "1s"}, DurationCase{45s, "45s"},
                      DurationCase{1'000'000'001ns, "1.000000001s"}, DurationCase{60s, "1m0s"},
                      DurationCase{90500ms, "1m30.5s"}, DurationCase{1h, "1h0m0s"},
                      DurationCase{1h + 500ms, "1h0m0.5s"}, DurationCase{26h + 3min + 4s, "26h3m4s"},
                      DurationCase{-250ns, "-250ns"}, DurationCase{-1500us, "-1.5ms"},
                      DurationCase{-90500ms, "-1m30.5s"},
                      DurationCase{std::chrono::nanoseconds(std::numeric_limits<std::int64_t>::max()),
                                   "2562047h47m16.854775807s"},
                      DurationCase{std::chrono::nanoseconds(std::numeric_limits<std::int64_t>::min()),
                                   "-2562047h47m16.854775808s"}));

}  // namespace
}  // namespace scenes
