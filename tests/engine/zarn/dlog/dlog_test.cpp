/*
 * Checks the debug logger through its public calls: the shape of a console line, how arguments
 * become text, which level and filter let a line through, and the log file's name and contents.
 * The fixture routes console lines into a vector and afterwards restores the level, filter, writer
 * and file, because all of them are global. File tests change the working directory, since log
 * files go under a relative logs folder, and restore it before checking.
 */
#include "zarn/dlog/dlog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zarn::dlog {
namespace {

// Captures console lines and restores the logger's global state afterwards.
class DlogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetConsoleWriter([this](std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        SetConsoleWriter({});
        SetDebugLevel(static_cast<int>(LogLevel::Error));
        SetDebugFilter("");
        CloseLogFile();
    }
    std::vector<std::string> lines;
};

TEST_F(DlogTest, LineCarriesFileTagLineNumberAndBracketedArguments) {
    SetDebugLevel(static_cast<int>(LogLevel::Info));
    // Taken on the line just above the call, so the expected tag matches the call's own line;
    // moving either line breaks the test.
    int line = __LINE__ + 1;
    Info("Scene Start", "menu");
    ASSERT_EQ(lines.size(), 1u);
    // Shape: file tag and line in brackets, two spaces, the arguments joined by single spaces in
    // brackets, then a space and the newline.
    EXPECT_EQ(lines[0], "[dlog_test:" + std::to_string(line) + "]  [Scene Start menu] \n");
}

// A call with one bare variable logs it: it must not read as the
// declaration of a variable of that name.
TEST_F(DlogTest, OneBareVariableIsLoggedAtEveryLevel) {
    SetDebugLevel(static_cast<int>(LogLevel::Verbose));
    const std::string message = "door jammed";
    // Points at the first call; the braces put each later call three lines further down, which the
    // loop's first + 3 * i relies on.
    const int first = __LINE__ + 2;
    {
        Error(message);
    }
    {
        Warn(message);
    }
    {
        Info(message);
    }
    {
        Verb(message);
    }
    ASSERT_EQ(lines.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)],
                  "[dlog_test:" + std::to_string(first + 3 * i) + "]  [door jammed] \n");
    }
}

TEST(DlogText, DefaultTextForms) {
    std::optional<int> none;
    int* nothing = nullptr;
    // An empty optional and a null pointer both print as <nil>, booleans as words, and 1e21 in
    // exponent form.
    EXPECT_EQ(JoinText("a", 1, -2L, true, false, 0.5, 1e21, none, nothing),
              "a 1 -2 true false 0.5 1e+21 <nil> <nil>");
    EXPECT_EQ(JoinText(std::vector<int>{1, 2, 3}, std::make_pair(4, "x")), "[1 2 3] {4 x}");
    EXPECT_EQ(JoinText(zarn::Error("File not loaded")), "File not loaded");
    // Doubles are written with enough digits to read back exactly, so the sum's rounding error
    // shows.
    EXPECT_EQ(JoinText(0.1 + 0.2), "0.30000000000000004");
}

TEST(DlogText, FileTagIsNameWithoutFolderOrExtension) {
    EXPECT_EQ(detail::FileTag("/a/b/sceneLoop.cpp"), "sceneLoop");
    EXPECT_EQ(detail::FileTag("sceneLoop"), "sceneLoop");
    // Only the last extension is cut, and a dot in a folder name is ignored.
    EXPECT_EQ(detail::FileTag("/x/y.z/file.tar.gz"), "file.tar");
}

struct LevelCase {
    LogLevel level;
    const char* filter;
    std::vector<std::string> expected;  // which of the four calls below write
};

TEST_F(DlogTest, LevelAndFilterTable) {
    const std::vector<LevelCase> cases = {
        {LogLevel::None, "", {}},
        {LogLevel::Error, "", {"e"}},
        {LogLevel::Warn, "", {"e", "w"}},
        {LogLevel::Verbose, "", {"e", "w", "i Loop", "i other", "v"}},
        // The filter passes INFO/VERBOSE lines whose text or file tag holds it,
        // case-sensitively; ERROR and WARN bypass it.
        {LogLevel::Info, "Loop", {"e", "w", "i Loop"}},
        {LogLevel::Verbose, "loop", {"e", "w"}},
        {LogLevel::Verbose, "dlog_te", {"e", "w", "i Loop", "i other", "v"}},
    };
    // The same five calls run under each case with the captured lines cleared first, so each case
    // sees only its own output.
    for (const auto& c : cases) {
        lines.clear();
        SetDebugLevel(static_cast<int>(c.level));
        SetDebugFilter(c.filter);
        Error("e");
        Warn("w");
        Info("i", "Loop");
        Info("i", "other");
        Verb("v");
        std::vector<std::string> bodies;
        for (const auto& l : lines) {
            auto open = l.find("]  [");
            // Cuts the prefix up to and including "]  [" and the three closing characters "] \n",
            // leaving for example "i Loop" from the line of Info("i", "Loop").
            bodies.push_back(l.substr(open + 4, l.size() - open - 4 - 3));
        }
        EXPECT_EQ(bodies, c.expected) << "level " << static_cast<int>(c.level) << " filter "
                                      << c.filter;
    }
}

// Counts how often a log line asked for its text form.
struct FormatProbe {
    int* count;
};
std::ostream& operator<<(std::ostream& os, const FormatProbe& p) {
    ++*p.count;
    return os << "probe";
}

TEST_F(DlogTest, LinesBelowTheLevelAreNeverFormatted) {
    int formatted = 0;
    SetDebugLevel(static_cast<int>(LogLevel::Warn));
    // At Warn an Info line is dropped before its argument's text form is asked for; the Warn line
    // then formats it exactly once.
    Info(FormatProbe{&formatted});
    EXPECT_EQ(formatted, 0);
    Warn(FormatProbe{&formatted});
    EXPECT_EQ(formatted, 1);
}

TEST_F(DlogTest, UnknownLevelNamePrintsNoticeAndSetsError) {
    SetDebugLevel(static_cast<int>(LogLevel::Verbose));
    // Level names match case-sensitively: lowercase info fails and leaves the level at Error,
    // while VERBOSE below succeeds without a notice.
    SetStringDebugLevel("info");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "setting dlog level to \" info \" failed, it is now set to ERROR\n");
    EXPECT_EQ(DebugLevel(), LogLevel::Error);
    SetStringDebugLevel("VERBOSE");
    EXPECT_EQ(DebugLevel(), LogLevel::Verbose);
    // The name comes from the configuration file, so it is quoted printably.
    SetStringDebugLevel("\x1b[2J");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "setting dlog level to \" \\x1b[2J \" failed, it is now set to ERROR\n");
}

TEST_F(DlogTest, OutOfRangeLevelWarnsUnderOldLevelThenSetsNone) {
    SetDebugLevel(static_cast<int>(LogLevel::Warn));
    // The notice is still written because Warn is in force when it is logged; only afterwards does
    // the level drop to None.
    SetDebugLevel(7);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[Unknown debug level:  7] "), std::string::npos) << lines[0];
    EXPECT_EQ(DebugLevel(), LogLevel::None);
}

// 3 December 2026, 09:05:07.
std::tm Dec3() {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 7;
    return t;
}

TEST(DlogFileName, FixedInstant) {
    std::tm t = Dec3();
    // The name is the month's short name, the day without padding, two-digit hours, minutes and
    // seconds joined by dashes, and the year, all under logs/.
    EXPECT_EQ(LogFileName(t), "logs/dlog_Dec_3_09-05-07_2026.txt");
    t.tm_mon = 0;
    t.tm_mday = 28;
    t.tm_hour = 23;
    EXPECT_EQ(LogFileName(t), "logs/dlog_Jan_28_23-05-07_2026.txt");
}

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(DlogTest, FileWriteGoesToTheFileOnlyEvenAtLevelNone) {
    auto path = std::filesystem::temp_directory_path() / "zarn_dlog_test.txt";
    ASSERT_TRUE(OpenLogFile(path.string()));
    SetDebugLevel(static_cast<int>(LogLevel::None));
    Error("hidden");
    int line = __LINE__ + 1;
    FileWrite("Zarn seed:", 42);
    // Each line is flushed at once: the file holds it before the log closes.
    EXPECT_EQ(ReadAll(path), "[dlog_test:" + std::to_string(line) + "]  Zarn seed: 42 \n");
    EXPECT_TRUE(lines.empty());
    SetDebugLevel(static_cast<int>(LogLevel::Error));
    Error("shown");
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_NE(ReadAll(path).find("[shown] \n"), std::string::npos);
    CloseLogFile();
    std::filesystem::remove(path);
}

// Runs started in the same second: the first keeps the laid-down name, the
// next ones number theirs, and none empties another's file (each used to
// open the one name, truncating it).
TEST_F(DlogTest, RunsStartedInTheSameSecondGetFilesOfTheirOwn) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "zarn_dlog_XXXXXX").string();
    // mkdtemp replaces the trailing Xs in place, which is why the string's own buffer is passed;
    // it returns null on failure.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    fs::create_directory(dir / "logs");
    const auto old = fs::current_path();
    // CreateLogFile names its files under a relative logs folder, so the runs happen inside the
    // fresh directory.
    fs::current_path(dir);
    const std::tm start = Dec3();
    // Another run's file, already there under the second's name _2.
    std::ofstream("logs/dlog_Dec_3_09-05-07_2026_2.txt") << "another run\n";
    std::vector<std::string> made;
    for (const char* run : {"first", "second", "third"}) {
        // The same instant each time: the first call gets the plain name, later ones add a number
        // starting at 2 and skip names already present, so the prepared _2 file pushes them to _3
        // and _4.
        made.push_back(CreateLogFile(start));
        FileWrite(run);
    }
    CloseLogFile();
    fs::current_path(old);

    EXPECT_EQ(made, (std::vector<std::string>{"logs/dlog_Dec_3_09-05-07_2026.txt",
                                              "logs/dlog_Dec_3_09-05-07_2026_3.txt",
                                              "logs/dlog_Dec_3_09-05-07_2026_4.txt"}));
    EXPECT_EQ(ReadAll(dir / "logs/dlog_Dec_3_09-05-07_2026_2.txt"), "another run\n");
    const char* runs[] = {"first", "second", "third"};
    for (std::size_t i = 0; i < made.size(); ++i) {
        const std::string text = ReadAll(dir / made[i]);
        EXPECT_NE(text.find(std::string("  ") + runs[i] + " \n"), std::string::npos) << made[i] << ": " << text;
        // The only newline is the last character, so each file holds exactly one run's line.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << made[i] << " holds one run's line only: " << text;
    }
    EXPECT_TRUE(lines.empty());
    fs::remove_all(dir);
}

TEST_F(DlogTest, MissingLogsFolderPrintsNotice) {
    auto dir = std::filesystem::temp_directory_path() / "zarn_dlog_nologs";
    std::filesystem::create_directories(dir);
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    CreateLogFile();
    std::filesystem::current_path(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[zarn]-------- No logs directory found. No logs will be written to file.\n");
}

}  // namespace
}  // namespace zarn::dlog
