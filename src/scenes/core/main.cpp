// sorvik: the game. Reads its release file and command line, starts the
// optional CPU profile, loads "zarn.config" from the working directory, and
// hands the main thread to the engine with the game's first scene. Returns
// when the window closes (or SIGINT or SIGTERM asks it to).
//
//   sorvik [-cpuprofile FILE]
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "class/release.h"
#include "command_line.h"
#include "cpu_profile.h"
#include "platform/sdl_driver.h"
#include "scenes/start_up.h"
#include "zarn/config.h"
#include "zarn/dlog/dlog.h"
#include "zarn/dlog/fatal.h"
#include "zarn/fileutil/standard_output.h"
#include "zarn/init.h"

int main(int argc, char** argv) {
    class_::LoadRelease();

    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto line = core::ParseCommandLine(args);
    if (!line) {
        const std::string& reason = line.error().reason;
        if (!reason.empty()) std::fprintf(stderr, "%s\n", reason.c_str());
        std::fputs(core::Usage(argv[0]).c_str(), stderr);
        return 2;
    }

    if (!line->cpuprofile.empty()) {
        if (auto started = core::StartCPUProfile(line->cpuprofile); !started) {
            zarn::dlog::Fatal(started.error().Message());
        }
    }
    if (auto loaded = zarn::LoadConf("zarn.config"); !loaded) zarn::dlog::Fatal(loaded.error().Message());
    if (auto prepared = scenes::PrepareGame(); !prepared) zarn::dlog::Fatal(prepared.error().Message());

    platform::SdlDriver driver;
    zarn::Init(driver, "setup");

    if (auto stopped = core::StopCPUProfile(); !stopped) zarn::dlog::Fatal(stopped.error().Message());
    zarn::dlog::Flush();
    // The log's console lines go to standard output.
    if (auto out = zarn::fileutil::FlushStandardOutput(); !out) zarn::dlog::Fatal(out.error().Message());
    std::_Exit(0);
}
