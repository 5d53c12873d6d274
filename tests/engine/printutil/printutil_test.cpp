#include "printutil/printutil.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>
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
    const std::vector<Case> cases = {
        {{1, 2.5, 123456, kMax}, "1, 2.5, 1.2346e+05, \u221e"},
        {{-kMax, kInf, -kInf}, "-\u221e, +Inf, -Inf"},
        {{0.0001, 0.00001234567, 99999, 100000}, "0.0001, 1.2346e-05, 99999, 1e+05"},
        {{-3.14159265, 0, 1.5e300}, "-3.1416, 0, 1.5e+300"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Stringf64(c.in), c.out);
}

// Printable ASCII stays as it is; control bytes (an escape sequence among
// them), DEL, the backslash and every byte past ASCII become \xNN, so the
// output is printable whatever the input held and tells its bytes apart.
TEST(Printable, EveryByteOutsidePrintableAsciiAsHex) {
    EXPECT_EQ(Printable("room 7: {\"a\"}"), "room 7: {\"a\"}");
    EXPECT_EQ(Printable("\x1b[2Jgone"), "\\x1b[2Jgone");
    EXPECT_EQ(Printable(std::string_view("a\0b\n\r\t\x7f", 7)), "a\\x00b\\x0a\\x0d\\x09\\x7f");
    EXPECT_EQ(Printable("back\\slash"), "back\\x5cslash");
    EXPECT_EQ(Printable("caf\xc3\xa9 \xff"), "caf\\xc3\\xa9 \\xff");
    EXPECT_EQ(Printable(""), "");
}

}  // namespace
}  // namespace printutil
