#include "printutil/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace printutil {
namespace {

TEST(Printable, KeepsPrintableAsciiAndWritesEveryOtherByteAsHex) {
    struct Case {
        std::string in;
        const char* out;
    };
    const Case cases[] = {
        {"room", "room"},
        {"clear \x1b[2J screen", "clear \\x1b[2J screen"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"tab\tand\nline", "tab\\x09and\\x0aline"},
        {"\xe8\xff", "\\xe8\\xff"},
        {"caf\xc3\xa9", "caf\\xc3\\xa9"},
        {"back\\slash", "back\\x5cslash"},
        {"\x7f", "\\x7f"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace printutil
