#include "packaged/quote.h"

#include <gtest/gtest.h>

namespace {

struct QuoteCase {
    std::string_view text;
    std::string_view quoted;
};

TEST(Quote, EscapesLikeGoStrconv) {
    using namespace std::string_view_literals;
    // Entries with embedded NUL bytes use the sv suffix so that the view keeps its full length.
    const QuoteCase cases[] = {
        {"", R"("")"},
        {"assets/images/16x32/goon_sheet.png", R"("assets/images/16x32/goon_sheet.png")"},
        {"alert back.ceol", R"("alert back.ceol")"},
        {R"(assets\images)", R"("assets\\images")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {"\a\b\f\n\r\t\v", R"("\a\b\f\n\r\t\v")"},
        {"\x01\x1f\x7f"sv, R"("\x01\x1f\x7f")"},
        {"nul\0byte"sv, R"("nul\x00byte")"},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},         // printable UTF-8 kept
        {"\xe2\x82\xac", "\"\xe2\x82\xac\""},       // euro sign kept
        {"\xc2\x85", R"("\u0085")"},                // C1 control
        {"\xff\xc3", R"("\xff\xc3")"},              // not UTF-8
        {"\xed\xa0\x80", R"("\xed\xa0\x80")"},      // surrogate half
        {"\xc0\xaf", R"("\xc0\xaf")"},              // overlong
    };
    for (const auto& c : cases) {
        EXPECT_EQ(packaged::Quote(c.text), c.quoted) << c.quoted;
    }
}

}  // namespace
