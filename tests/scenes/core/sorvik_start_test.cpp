#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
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
    // Status 2: the reason line before the usage ("" for help). Status 1:
    // what the one dated line says after its date.
    const char* err;
    // A profile the run leaves, not empty; nothing else is written.
    const char* profile = nullptr;
    // When not 0: the most the run may write to one file, in KiB, as a
    // full disk would stop it (the profile's write fails, and the profile
    // file stays as the start left it, empty).
    int fileLimitKiB = 0;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

constexpr std::string_view UsageEnd = "sorvik:\n  -cpuprofile string\n    \twrite cpu profile to file\n";

// "YYYY/MM/DD HH:MM:SS " at the start of a line.
bool StartsDated(std::string_view line) {
    constexpr std::string_view shape = "0000/00/00 00:00:00 ";
    if (line.size() < shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (shape[i] == '0' ? !digit : line[i] != shape[i]) return false;
    }
    return true;
}

// What standard error must be, as a failure message; empty when it is so.
std::string WrongStandardError(const StartCase& c, std::string_view err) {
    if (c.status == 2) {
        const std::string reason = *c.err == '\0' ? "" : std::string(c.err) + "\n";
        if (!err.starts_with(reason)) return "no reason line \"" + std::string(c.err) + "\"";
        const std::string_view usage = err.substr(reason.size());
        if (!usage.starts_with("Usage of ") || !usage.ends_with(UsageEnd)) return "no usage after the reason";
        return {};
    }
    if (c.status == 1) {
        // The profiler's own closing line may come first.
        if (c.profile != nullptr && err.starts_with("PROFILE: ")) err.remove_prefix(err.find('\n') + 1);
        if (!StartsDated(err) || err.find('\n') != err.size() - 1) return "not one dated line";
        if (err.find(c.err) == std::string_view::npos) return "the line does not say \"" + std::string(c.err) + "\"";
        return {};
    }
    // The profiler's own closing line is all that may show.
    if (c.profile != nullptr && err.starts_with("PROFILE: ") && err.find('\n') == err.size() - 1) return {};
    return err.empty() ? std::string() : "something was written";
}

const StartCase Cases[] = {
    {.name = "NoOption", .args = {}, .stopSignal = SIGTERM, .status = 0, .err = ""},
    {.name = "EmptyValueIsNoProfile", .args = {"-cpuprofile="}, .stopSignal = SIGTERM, .status = 0, .err = ""},
    {.name = "ValueAsTheNextWord", .args = {"-cpuprofile", "cpu.prof"}, .stopSignal = SIGTERM, .status = 0,
     .err = "", .profile = "cpu.prof"},
    {.name = "ValueAfterEquals", .args = {"--cpuprofile=cpu.prof"}, .stopSignal = SIGINT, .status = 0, .err = "",
     .profile = "cpu.prof"},
    {.name = "UnknownOption", .args = {"-fullscreen"}, .status = 2,
     .err = "flag provided but not defined: -fullscreen"},
    {.name = "ValueMissing", .args = {"-cpuprofile"}, .status = 2, .err = "flag needs an argument: -cpuprofile"},
    {.name = "BadSyntax", .args = {"---cpuprofile=x"}, .status = 2, .err = "bad flag syntax: ---cpuprofile=x"},
    {.name = "ShortHelp", .args = {"-h"}, .status = 2, .err = ""},
    {.name = "LongHelp", .args = {"--help"}, .status = 2, .err = ""},
    {.name = "ProfileInAMissingFolder", .args = {"-cpuprofile", "no/such/folder/cpu.prof"}, .status = 1,
     .err = "cannot write no/such/folder/cpu.prof: No such file or directory"},
    {.name = "ProfileOntoADevice", .args = {"-cpuprofile", "/dev/full"}, .status = 1,
     .err = "cannot write /dev/full: not a regular file"},
    // The profiler used to end the run with SIGABRT here.
    {.name = "ProfileOntoAFullDisk", .args = {"-cpuprofile", "cpu.prof"}, .stopSignal = SIGTERM, .status = 1,
     .err = "cannot write cpu.prof: File too large", .profile = "cpu.prof", .fileLimitKiB = 4},
    {.name = "ConfigMissing", .args = {}, .config = Config::Missing, .status = 1, .err = "zarn.config"},
    {.name = "ConfigBroken", .args = {}, .config = Config::Broken, .status = 1, .err = "zarn.config"},
    {.name = "BuildinfoMissing", .args = {}, .buildinfo = false, .status = 1,
     .err = "Unable to open buildinfo.json"},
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

    // The limit is set by a shell that then becomes the game, the signal
    // it would raise ignored, so that the write fails as on a full disk.
    std::vector<std::string> args = c.args;
    std::string program = SORVIK_PROGRAM;
    if (c.fileLimitKiB > 0) {
        args.insert(args.begin(), {"-c",
                                   "trap '' XFSZ; ulimit -f " + std::to_string(c.fileLimitKiB) + "; exec \"$0\" \"$@\"",
                                   program});
        program = "/bin/bash";
    }
    const auto run = zarn::testsupport::RunChild({
        .program = program,
        .args = args,
        .dir = dir.string(),
        .env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
        .stopWhen = c.stopSignal != 0 ? "Menu scene init end" : "",
        .stopSignal = c.stopSignal,
    });

    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.stopped, c.stopSignal != 0) << run.out.substr(run.out.size() > 2000 ? run.out.size() - 2000 : 0);
    EXPECT_EQ(WrongStandardError(c, run.err), "") << "standard error:\n" << run.err;

    // The run's log folder is the only other thing it may leave.
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "buildinfo.json" && name != "zarn.config" && name != "logs") made.push_back(name);
    }
    if (c.profile != nullptr) {
        ASSERT_EQ(made, std::vector<std::string>{c.profile});
        if (c.fileLimitKiB > 0) {
            EXPECT_EQ(fs::file_size(dir / c.profile), 0u) << "a profile that could not be written is no part of one";
        } else {
            EXPECT_GT(fs::file_size(dir / c.profile), 0u) << "the profile is complete once the game has ended";
        }
    } else {
        EXPECT_TRUE(made.empty()) << made.front();
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLineAndFiles, SorvikStart, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace core
