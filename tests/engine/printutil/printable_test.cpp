#include "printutil/printable.h"

#include <gtest/gtest.h>

#include <cstddef>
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

// An excerpt keeps its first bytes, counted before they are written as
// \xNN, and says how many were cut; one short enough is quoted whole.
TEST(Printable, AnExcerptKeepsItsFirstBytesAndCountsTheRest) {
    struct Case {
        std::string in;
        std::size_t most;
        std::string out;
    };
    const Case cases[] = {
        {"room", 4, "room"},
        {"room", 8, "room"},
        {"", 0, ""},
        {"rooms", 4, "room... (1 more byte)"},
        {"\x1b[2J", 2, "\\x1b[... (2 more bytes)"},
        {std::string(16'000'000, '9'), 8, "99999999... (15999992 more bytes)"},
        {"caf\xc3\xa9", 4, "caf\\xc3... (1 more byte)"},
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.in, c.most), c.out) << c.out;
}

}  // namespace
}  // namespace printutil
