// Start-up as a player meets it: the release build of the game started in a
// folder with its release file and configuration, on the dummy window and
// sound drivers, until the menu's start has built the screen (its first
// frame is drawn at the draw task's next tick, within 1/60 s). Each
// iteration is one process; the time runs from the fork to the menu's last
// start-up line.
//
//   build/release/bench/startup_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;

// A folder holding the build's release file and the shipped configuration,
// logging only the menu's last start-up line. (The configuration is echoed
// at start, so the filter must not hold the whole line looked for.)
fs::path PrepareFolder() {
    const fs::path dir = fs::temp_directory_path() / ("sorvik_startup_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(SORVIK_BUILDINFO, dir / "buildinfo.json", fs::copy_options::overwrite_existing);
    std::ifstream shipped(SORVIK_CONFIG);
    std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    text.replace(text.find("\"level\": \"ERROR\""), 16, "\"level\": \"VERBOSE\"");
    text.replace(text.find("\"filter\": \"\""), 12, "\"filter\": \"scene init end\"");
    std::ofstream(dir / "zarn.config") << text;
    return dir;
}

void BM_StartUpToTheMenu(benchmark::State& state) {
    const fs::path dir = PrepareFolder();
    for (auto _ : state) {
        const auto run = zarn::testsupport::RunChild({
            .program = SORVIK_PROGRAM,
            .dir = dir.string(),
            .env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
            .stopWhen = "Menu scene init end",
            .stopSignal = SIGTERM,
        });
        if (!run.stopped || run.status != 0) {
            state.SkipWithError(("the game did not reach its menu (status " + std::to_string(run.status) + "): " + run.err + run.out.substr(0, 300)).c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(run.stoppedAfter).count());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_StartUpToTheMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
