/*
 * Tests the level tools' flag parsing and usage text. A helper runs `ParseLevelOptions` on a
 * made-up argument list and captures what it writes to its error stream. The tests then check, for
 * each input, whether options came back and what the errors read: every flag set at once, no flags
 * at all, each kind of bad value, `--help`, and the usage line under both `PngFlag` settings.
 */
#include "level_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace leveldump {
namespace {

// `options` is empty when the parser refused the arguments; `errors` holds the exact text it
// wrote, prefixed by the program name passed in.
struct Parsed {
    std::optional<LevelOptions> options;
    std::string errors;
};

// Puts "tool" in front as argv[0], so every given string is read as a flag or value; argc is
// counted after that insert.
Parsed Parse(std::vector<const char*> args, PngFlag png = PngFlag::Accepted) {
    args.insert(args.begin(), "tool");
    std::ostringstream errors;
    auto options = ParseLevelOptions("tool", static_cast<int>(args.size()), args.data(), png, errors);
    return {std::move(options), errors.str()};
}

TEST(LevelOptions, EveryFlagIsRead) {
    // Each value sits at the top of its range: the seed is 2^64−1, the largest `uint64_t`; type
    // 13, difficulty 50 and keycard 4 are the top ends the usage line names.
    const Parsed p = Parse({"--seed", "18446744073709551615", "--climate", "2", "--type", "13", "--difficulty", "50",
                            "--keycard", "4", "--hub", "--png", "out.png"});
    ASSERT_TRUE(p.options.has_value()) << p.errors;
    EXPECT_EQ(p.options->seed, 18446744073709551615u);
    EXPECT_EQ(p.options->climate, 2);
    EXPECT_EQ(p.options->type, 13);
    EXPECT_EQ(p.options->difficulty, 50);
    EXPECT_EQ(p.options->keycard, 4);
    EXPECT_TRUE(p.options->hub);
    EXPECT_EQ(p.options->png, "out.png");
    EXPECT_EQ(p.errors, "");
}

// With no flags, every field keeps its default, and the empty `png` means no picture was asked
// for.
TEST(LevelOptions, NoFlagsIsTheFirstLevelOfTheFirstType) {
    const Parsed p = Parse({});
    ASSERT_TRUE(p.options.has_value());
    EXPECT_EQ(p.options->seed, 1u);
    EXPECT_EQ(p.options->climate, 0);
    EXPECT_EQ(p.options->type, 1);
    EXPECT_EQ(p.options->difficulty, 0);
    EXPECT_EQ(p.options->keycard, 0);
    EXPECT_FALSE(p.options->hub);
    EXPECT_EQ(p.options->png, "");
}

struct BadCase {
    std::vector<const char*> args;
    PngFlag png;
    std::string error;
};

TEST(LevelOptions, BadFlagsAreToldAndGiveNothing) {
    // Values just outside each range are refused (seed 2^64, type 0 and 14, difficulty 51, keycard
    // 5), and so are empty strings. `--png` under `Refused` reads as an unknown flag, not a bad
    // value, and so does a bare value like "3".
    const std::vector<BadCase> cases = {
        {{"--seed"}, PngFlag::Accepted, "tool: --seed needs a value\n"},
        {{"--seed", "-1"}, PngFlag::Accepted, "tool: bad value for --seed: -1\n"},
        {{"--seed", "18446744073709551616"}, PngFlag::Accepted, "tool: bad value for --seed: 18446744073709551616\n"},
        {{"--seed", "3x"}, PngFlag::Accepted, "tool: bad value for --seed: 3x\n"},
        {{"--seed", ""}, PngFlag::Accepted, "tool: bad value for --seed: \n"},
        {{"--climate", "3"}, PngFlag::Accepted, "tool: bad value for --climate: 3\n"},
        {{"--type", "0"}, PngFlag::Accepted, "tool: bad value for --type: 0\n"},
        {{"--type", "14"}, PngFlag::Accepted, "tool: bad value for --type: 14\n"},
        {{"--difficulty", "-1"}, PngFlag::Accepted, "tool: bad value for --difficulty: -1\n"},
        {{"--difficulty", "51"}, PngFlag::Accepted, "tool: bad value for --difficulty: 51\n"},
        {{"--difficulty", "99999999999"}, PngFlag::Accepted, "tool: bad value for --difficulty: 99999999999\n"},
        {{"--keycard", "5"}, PngFlag::Accepted, "tool: bad value for --keycard: 5\n"},
        {{"--png", ""}, PngFlag::Accepted, "tool: bad value for --png: \n"},
        {{"--png", "x.png"}, PngFlag::Refused, "tool: unknown flag --png\n"},
        {{"--hub", "--size", "3"}, PngFlag::Accepted, "tool: unknown flag --size\n"},
        {{"3"}, PngFlag::Accepted, "tool: unknown flag 3\n"},
    };
    for (const BadCase& c : cases) {
        const Parsed p = Parse(c.args, c.png);
        EXPECT_FALSE(p.options.has_value()) << c.error;
        EXPECT_EQ(p.errors, c.error);
    }
}

// "--help" asks for the usage; it used to be an unknown flag (status 2).
TEST(LevelOptions, HelpIsReadAndEndsTheReading) {
    // Help ends the reading wherever it stands: a valid flag before it is fine, and an unknown
    // `--size` after it raises no error.
    for (const std::vector<const char*>& args : std::vector<std::vector<const char*>>{
             {"--help"}, {"-h"}, {"--type", "2", "--help"}, {"--help", "--size", "3"}}) {
        const Parsed p = Parse(args, PngFlag::Refused);
        ASSERT_TRUE(p.options.has_value()) << p.errors;
        EXPECT_TRUE(p.options->help);
        EXPECT_EQ(p.errors, "");
    }
    EXPECT_FALSE(Parse({"--type", "2"}).options->help);
}

// The two usage lines differ only by the trailing `[--png FILE]`.
TEST(LevelOptions, TheUsageNamesThePictureFlagOnlyWhereItIsTaken) {
    EXPECT_EQ(LevelUsage("leveldump", PngFlag::Accepted),
              "usage: leveldump [--seed N] [--climate 0-2] [--type 1-13] [--difficulty 0-50] [--keycard 0-4] [--hub] "
              "[--png FILE]\n");
    EXPECT_EQ(LevelUsage("levelview", PngFlag::Refused),
              "usage: levelview [--seed N] [--climate 0-2] [--type 1-13] [--difficulty 0-50] [--keycard 0-4] "
              "[--hub]\n");
}

}  // namespace
}  // namespace leveldump
