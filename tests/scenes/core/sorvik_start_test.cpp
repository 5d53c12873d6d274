#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/output_path.h"

namespace core {
namespace {

namespace fs = std::filesystem;

enum class Config { Shipped, Missing, Broken };

struct StartCase {
    const char* name;
    std::vector<std::string> args;
    Config config = Config::Shipped;
    bool buildinfo = true;
    // Signal the game once its menu is up (0: it is expected to end alone).
    int stopSignal = 0;
    int status;
    // Standard error must match this, whole.
    const char* err;
    // A profile the run leaves, not empty; nothing else is written.
    const char* profile = nullptr;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* Usage = "Usage of [^\\n]*sorvik:\\n  -cpuprofile string\\n    \\twrite cpu profile to file\\n";
constexpr const char* FatalLine = "\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2} ";

std::string Fatal(const std::string& message) { return std::string(FatalLine) + message + "\\n"; }

const StartCase Cases[] = {
    {.name = "NoOption", .args = {}, .stopSignal = SIGTERM, .status = 0, .err = ""},
    {.name = "EmptyValueIsNoProfile", .args = {"-cpuprofile="}, .stopSignal = SIGTERM, .status = 0, .err = ""},
    {.name = "ValueAsTheNextWord", .args = {"-cpuprofile", "cpu.prof"}, .stopSignal = SIGTERM, .status = 0,
     .err = "", .profile = "cpu.prof"},
    {.name = "ValueAfterEquals", .args = {"--cpuprofile=cpu.prof"}, .stopSignal = SIGINT, .status = 0, .err = "",
     .profile = "cpu.prof"},
    {.name = "UnknownOption", .args = {"-fullscreen"}, .status = 2,
     .err = "flag provided but not defined: -fullscreen\\n"},
    {.name = "ValueMissing", .args = {"-cpuprofile"}, .status = 2, .err = "flag needs an argument: -cpuprofile\\n"},
    {.name = "BadSyntax", .args = {"---cpuprofile=x"}, .status = 2, .err = "bad flag syntax: ---cpuprofile=x\\n"},
    {.name = "ShortHelp", .args = {"-h"}, .status = 2, .err = ""},
    {.name = "LongHelp", .args = {"--help"}, .status = 2, .err = ""},
    {.name = "ProfileInAMissingFolder", .args = {"-cpuprofile", "no/such/folder/cpu.prof"}, .status = 1,
     .err = "open no/such/folder/cpu.prof: No such file or directory"},
    {.name = "ConfigMissing", .args = {}, .config = Config::Missing, .status = 1, .err = "[^\\n]*zarn.config[^\\n]*"},
    {.name = "ConfigBroken", .args = {}, .config = Config::Broken, .status = 1, .err = "[^\\n]*zarn.config[^\\n]*"},
    {.name = "BuildinfoMissing", .args = {}, .buildinfo = false, .status = 1,
     .err = "Unable to open buildinfo.json[^\\n]*"},
};

class SorvikStart : public ::testing::TestWithParam<StartCase> {};

// The game as a player starts it: its own folder holding the release file
// and a configuration, the dummy window and sound drivers, and, for a run
// that comes up, a signal once the menu has been built (as closing the
// window does).
TEST_P(SorvikStart, ExitsWithItsStatusAndSaysWhyOnStandardError) {
    const StartCase& c = GetParam();
    const fs::path dir = zarn::testsupport::OutputPath(std::string("sorvik_start_") + c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.buildinfo) fs::copy_file(SORVIK_BUILDINFO, dir / "buildinfo.json");
    if (c.config == Config::Broken) {
        std::ofstream(dir / "zarn.config") << "{\"screen\": {\"width\": 640,";
    } else if (c.config == Config::Shipped) {
        // The shipped file, its log level raised so that the menu's start
        // shows on standard output.
        std::ifstream shipped(SORVIK_CONFIG);
        std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
        const auto level = text.find("\"ERROR\"");
        ASSERT_NE(level, std::string::npos);
        text.replace(level, 7, "\"VERBOSE\"");
        std::ofstream(dir / "zarn.config") << text;
    }

    const auto run = zarn::testsupport::RunChild({
        .program = SORVIK_PROGRAM,
        .args = c.args,
        .dir = dir.string(),
        .env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
        .stopWhen = c.stopSignal != 0 ? "Menu scene init end" : "",
        .stopSignal = c.stopSignal,
    });

    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.stopped, c.stopSignal != 0) << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
    std::string expected = c.err;
    if (c.status == 2) expected += Usage;
    if (c.status == 1) expected = Fatal(expected);
    // The profiler's own closing line.
    if (c.profile != nullptr) expected += "PROFILE: [^\\n]*\\n";
    EXPECT_TRUE(std::regex_match(run.err, std::regex(expected))) << "standard error:\n" << run.err;

    // The run's log folder is the only other thing it may leave.
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "buildinfo.json" && name != "zarn.config" && name != "logs") made.push_back(name);
    }
    if (c.profile != nullptr) {
        ASSERT_EQ(made, std::vector<std::string>{c.profile});
        EXPECT_GT(fs::file_size(dir / c.profile), 0u) << "the profile is complete once the game has ended";
    } else {
        EXPECT_TRUE(made.empty()) << made.front();
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLineAndFiles, SorvikStart, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace core
