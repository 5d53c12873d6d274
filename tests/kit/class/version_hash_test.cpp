/*
 * Checks that NewVersionHash builds the version text from LastVersion, a plus sign and Hash, then
 * parses it with ParseSemVer, so the hash becomes the build identifier and a parse error comes
 * back unchanged.
 */
#include "class/version_hash.h"

#include <gtest/gtest.h>

namespace class_ {
namespace {

TEST(VersionHashTest, TheHashBecomesTheBuildIdentifier) {
    // NextVersion is not used in the result.
    auto v = NewVersionHash({.NextVersion = "ignored", .LastVersion = "1.2.3", .Hash = "abc"});
    ASSERT_TRUE(v) << v.error().Message();
    EXPECT_EQ(v->Version, (SemVer{1, 2, 3, {}, {"abc"}}));
    EXPECT_EQ(v->Hash, "abc");
    EXPECT_EQ(v->String(), "1.2.3+abc");

    // A pre-release is kept, and the hash follows it as the build part.
    auto pre = NewVersionHash({.LastVersion = "2.0.0-rc.1", .Hash = "0f3e9a1"});
    ASSERT_TRUE(pre) << pre.error().Message();
    EXPECT_EQ(pre->String(), "2.0.0-rc.1+0f3e9a1");
}

TEST(VersionHashTest, TheParsersErrorComesBack) {
    auto shortVersion = NewVersionHash({.LastVersion = "1.2", .Hash = "abc"});
    ASSERT_FALSE(shortVersion);
    // The quoted text includes the appended "+abc", since the whole joined string is parsed.
    EXPECT_EQ(shortVersion.error().Message(), "Invalid semantic version \"1.2+abc\": expected major.minor.patch");

    // A hash is needed: without one the build part is empty.
    auto noHash = NewVersionHash({.LastVersion = "1.2.3"});
    ASSERT_FALSE(noHash);
    // With no hash the joined text is "1.2.3+", whose build part is empty.
    EXPECT_EQ(noHash.error().Message(), "Invalid semantic version \"1.2.3+\": empty build identifier");
}

}  // namespace
}  // namespace class_
