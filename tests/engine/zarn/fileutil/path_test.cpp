/*
 * Checks SlashPath and Rel with case tables. SlashPath turns backslashes into slashes and
 * collapses runs of them. Rel computes a path relative to a base by lexical cleaning alone, or
 * fails with an error that quotes both paths through printutil::Printable.
 */
#include "zarn/fileutil/path.h"

#include <gtest/gtest.h>

#include <string>

#include "printutil/printable.h"

namespace zarn::fileutil {
namespace {

TEST(SlashPath, BackslashesBecomeSlashesAndRunsCollapse) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Mixed runs such as "/\" or "\\" become one slash; a leading or trailing slash is kept once,
    // and the empty string stays empty.
    const Case cases[] = {
        {"16x32\\goon_sheet.png", "16x32/goon_sheet.png"},
        {"assets/images/\\16x32\\\\goon_sheet.png", "assets/images/16x32/goon_sheet.png"},
        {"//w///a//", "/w/a/"},
        {"plain.txt", "plain.txt"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SlashPath(c.in), c.out) << c.in;
}

TEST(Rel, MadeLexically) {
    struct Case {
        const char* base;
        const char* target;
        const char* rel;  // nullptr: fails
    };
    // Both paths are cleaned first, so ".", ".." and doubled slashes vanish. Mixing absolute and
    // relative fails, an empty base counts as relative, and a base that starts with ".." cannot be
    // walked back out of.
    const Case cases[] = {
        {"/w", "/w/assets/a.png", "assets/a.png"},
        {"/w/", "/w//assets/./x/../a.png", "assets/a.png"},
        {"/w", "/w", "."},
        {"/w/game", "/w/other/a.png", "../other/a.png"},
        {"/w", "/", ".."},
        {"/w", "assets/a.png", nullptr},   // relative against absolute
        {"w", "/w/a.png", nullptr},        // absolute against relative
        {"", "assets/a.png", "assets/a.png"},
        {"", "/assets/a.png", nullptr},
        {".", "../a.png", "../a.png"},
        {"../a", "b", nullptr},            // cannot walk back out of ".."
        {"a/b", "a/c", "../c"},
        // Links are never followed: ".." undoes the name before it.
        {"/w/link/..", "/w/a.png", "a.png"},
        // The paths come from the configuration: the reason quotes them
        // printable.
        {"/w\x1b[2J", "a\x07\xff.png", nullptr},
    };
    for (const auto& c : cases) {
        auto rel = Rel(c.base, c.target);
        if (c.rel == nullptr) {
            ASSERT_FALSE(rel) << c.base << " " << c.target << " gave " << *rel;
            // The message is compared whole, so its wording and the quoting of both paths are part
            // of what is tested.
            EXPECT_EQ(rel.error().Message(), "Rel: can't make " + printutil::Printable(c.target) +
                                                 " relative to " + printutil::Printable(c.base));
        } else {
            ASSERT_TRUE(rel) << c.base << " " << c.target << ": " << rel.error().Message();
            EXPECT_EQ(*rel, c.rel) << c.base << " " << c.target;
        }
    }
}

}  // namespace
}  // namespace zarn::fileutil
