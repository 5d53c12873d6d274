// Start-up as a player meets it: the release build of the game started in a
// folder with its release file and configuration, on the dummy window and
// sound drivers, until the menu is on the screen. Each iteration is one
// process; the time runs from the fork to the draw task's line that the
// menu's first frame has been presented. The same runs under a real X server (Xvfb will do) when
// DISPLAY is set, with SDL's X11 window. Beside the mean the counters give
// the median wall time, the median processor time (user and system, every
// task) the game had used by then, which a loaded machine disturbs less,
// and how many runs took over 300 ms. STARTUP_BENCH_PROGRAM names another
// build of the game to time (an older one, for a before and after).
//
//   build/release/bench/startup_bench
//   Xvfb :99 & DISPLAY=:99 build/release/bench/startup_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;

// A folder holding the build's release file and the shipped configuration,
// logging only the scenes' first presented frames. (The configuration is
// echoed at start, so the filter must not hold the whole line looked for.)
fs::path PrepareFolder() {
    const fs::path dir = fs::temp_directory_path() / ("sorvik_startup_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(SORVIK_BUILDINFO, dir / "buildinfo.json", fs::copy_options::overwrite_existing);
    std::ifstream shipped(SORVIK_CONFIG);
    std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    text.replace(text.find("\"level\": \"ERROR\""), 16, "\"level\": \"VERBOSE\"");
    text.replace(text.find("\"filter\": \"\""), 12, "\"filter\": \"first frame of\"");
    std::ofstream(dir / "zarn.config") << text;
    return dir;
}

std::string Program() {
    const char* other = std::getenv("STARTUP_BENCH_PROGRAM");
    return other != nullptr && *other != '\0' ? other : SORVIK_PROGRAM;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

void StartUp(benchmark::State& state, const char* videoDriver) {
    const fs::path dir = PrepareFolder();
    const std::string program = Program();
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        const auto run = zarn::testsupport::RunChild({
            .program = program,
            .dir = dir.string(),
            .env = {std::string("SDL_VIDEODRIVER=") + videoDriver, "SDL_AUDIODRIVER=dummy"},
            .stopWhen = "Presented the first frame of menu",
            .stopSignal = SIGTERM,
        });
        if (!run.stopped || run.status != 0) {
            state.SkipWithError(("the game did not reach its menu (status " + std::to_string(run.status) + "): " + run.err + run.out.substr(0, 300)).c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(run.stoppedAfter).count());
        wall.push_back(std::chrono::duration<double, std::milli>(run.stoppedAfter).count());
        cpu.push_back(std::chrono::duration<double, std::milli>(run.cpuAtStop).count());
    }
    state.counters["median_ms"] = Median(wall);
    state.counters["cpu_median_ms"] = Median(cpu);
    state.counters["over_300ms"] =
        static_cast<double>(std::ranges::count_if(wall, [](double ms) { return ms > 300; }));
    fs::remove_all(dir);
}

void BM_StartUpToTheMenu(benchmark::State& state) { StartUp(state, "dummy"); }
BENCHMARK(BM_StartUpToTheMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartUpToTheMenuOnX11(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X server: set DISPLAY (Xvfb will do)");
        return;
    }
    StartUp(state, "x11");
}
BENCHMARK(BM_StartUpToTheMenuOnX11)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
