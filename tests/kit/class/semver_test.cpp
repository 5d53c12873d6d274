/*
 * Checks ParseSemVer against valid and invalid versions. Each valid version must yield the
 * expected SemVer and print back through String() unchanged. Each invalid one must give an error
 * that quotes the input in printable form and says why it failed. A last case shows a control byte
 * in the input is escaped in the message.
 */
#include "class/semver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printutil/printable.h"

namespace class_ {
namespace {

// Valid versions from the grammar, each with what it holds; the text form
// gives back exactly what was parsed.
TEST(SemVerTest, ValidVersionsParseAndPrintBackTheSame) {
    // want is {major, minor, patch, pre-release identifiers, build identifiers}; an empty {} is
    // 0.0.0 with neither.
    struct Case {
        std::string text;
        SemVer want;
    };
    // The last valid case is the largest 64-bit unsigned value; one more is a too-large error
    // below.
    const std::vector<Case> cases{
        {"0.0.0", {}},
        {"1.2.3", {1, 2, 3, {}, {}}},
        {"10.20.30", {10, 20, 30, {}, {}}},
        {"1.1.2-prerelease+meta", {1, 1, 2, {"prerelease"}, {"meta"}}},
        {"1.0.0-alpha", {1, 0, 0, {"alpha"}, {}}},
        {"1.0.0-alpha.1", {1, 0, 0, {"alpha", "1"}, {}}},
        {"1.0.0-0.3.7", {1, 0, 0, {"0", "3", "7"}, {}}},
        {"1.0.0-x.7.z.92", {1, 0, 0, {"x", "7", "z", "92"}, {}}},
        {"1.0.0-x-y-z.--", {1, 0, 0, {"x-y-z", "--"}, {}}},
        {"1.0.0-alpha-a.b-c-somethinglong+build.1-aef.1-its-okay",
         {1, 0, 0, {"alpha-a", "b-c-somethinglong"}, {"build", "1-aef", "1-its-okay"}}},
        {"1.0.0+20130313144700", {1, 0, 0, {}, {"20130313144700"}}},
        {"1.0.0-beta+exp.sha.5114f85", {1, 0, 0, {"beta"}, {"exp", "sha", "5114f85"}}},
        {"1.2.3+abc", {1, 2, 3, {}, {"abc"}}},
        {"1.2.3+0abc.007", {1, 2, 3, {}, {"0abc", "007"}}},  // leading zeros are fine in build identifiers
        {"1.0.0-0A.is.legal", {1, 0, 0, {"0A", "is", "legal"}, {}}},
        {"1.2.3-rc.1+build-7", {1, 2, 3, {"rc", "1"}, {"build-7"}}},
        {"18446744073709551615.0.0", {18446744073709551615ull, 0, 0, {}, {}}},
    };
    for (const auto& c : cases) {
        auto v = ParseSemVer(c.text);
        ASSERT_TRUE(v) << c.text << ": " << v.error().Message();
        EXPECT_EQ(*v, c.want) << c.text;
        // The printed form keeps leading zeros in build identifiers, so "1.2.3+0abc.007" comes
        // back as written.
        EXPECT_EQ(v->String(), c.text);
    }
}

TEST(SemVerTest, InvalidVersionsAreErrorsThatSayWhy) {
    struct Case {
        std::string text;
        std::string why;
    };
    const std::vector<Case> cases{
        {"", "the version is empty"},
        {"1", "expected major.minor.patch"},
        {"1.2", "expected major.minor.patch"},
        {"1.2+abc", "expected major.minor.patch"},
        {"+abc", "expected major.minor.patch"},
        {"1.2.3.4", "patch version \"3.4\" is not a number"},
        {"v1.2.3", "major version \"v1\" is not a number"},
        {"01.2.3", "major version \"01\" has a leading zero"},
        {"1.02.3", "minor version \"02\" has a leading zero"},
        {"1.2.03", "patch version \"03\" has a leading zero"},
        {"1..3", "minor version is missing"},
        {"1.2.", "patch version is missing"},
        {".2.3", "major version is missing"},
        {" 1.2.3", "major version \" 1\" is not a number"},
        {"1.2.3 ", "patch version \"3 \" is not a number"},
        {"-1.2.3", "expected major.minor.patch"},
        {"1.2.3-", "empty pre-release identifier"},
        {"1.2.3-alpha..1", "empty pre-release identifier"},
        {"1.2.3-alpha.", "empty pre-release identifier"},
        {"1.2.3-01", "numeric pre-release identifier \"01\" has a leading zero"},
        {"1.2.3-alpha_beta", "pre-release identifier \"alpha_beta\" has a character outside [0-9A-Za-z-]"},
        {"1.2.3+", "empty build identifier"},
        {"1.2.3+a..b", "empty build identifier"},
        {"1.2.3+a+b", "build identifier \"a+b\" has a character outside [0-9A-Za-z-]"},
        {"1.2.3+ümlaut", "has a character outside [0-9A-Za-z-]"},
        {"1.2.3-+abc", "empty pre-release identifier"},
        {"18446744073709551616.0.0", "major version \"18446744073709551616\" is too large"},
    };
    for (const auto& c : cases) {
        auto v = ParseSemVer(c.text);
        // The streamed text is built only when the assertion fails, that is when v holds a value,
        // so v->String() runs only then.
        ASSERT_FALSE(v) << c.text << " parsed as " << v->String();
        const std::string& message = v.error().Message();
        // The expected quote goes through Printable, matching the escaping the message applies to
        // its input.
        EXPECT_NE(message.find("Invalid semantic version \"" + printutil::Printable(c.text) + "\""), std::string::npos)
            << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << c.text << ": " << message;
    }
}

// A version comes from a file: what the message quotes of it cannot reach
// the terminal as control bytes.
TEST(SemVerTest, TheMessageQuotesTheVersionInPrintableForm) {
    // The escape byte sits in the minor part, and the message escapes it in both the whole-version
    // quote and the minor-version quote.
    const auto v = ParseSemVer("1.\x1b[2J.3");
    ASSERT_FALSE(v);
    EXPECT_EQ(v.error().Message(),
              "Invalid semantic version \"1.\\x1b[2J.3\": minor version \"\\x1b[2J\" is not a number");
}

}  // namespace
}  // namespace class_
