// What a player waits for between choosing a level in the hub and seeing
// it: the whole game runs in this process, over its own start-up, bundle and
// shipped configuration, on a headless window with the engine's own logic
// and draw tickers at the game's rates. Each iteration hits the hub's
// largest offer as a shot or the knife would (the truck's "onHit") and
// waits for the draw task's line that the level's first frame has been
// presented: the hub's loop seeing the choice on its next logic frame, the
// engine's reset, the hub's end, the level's start beside the hub's fade,
// and up to two draw ticks.
//
// The run is the third level's (two cleared), the seed fixed, so every
// iteration offers and builds the same levels. Between iterations the level
// is completed and the game goes back to the hub by its own closing fade.
// The counters split the median iteration's time as the scene loop logs
// it: the choice seen and the hub's logic stopped, the engine's reset, the
// hub's end (its End, idle workers retired and memory returned), the
// level's start (its Start task, with the hub's fade played beside it on
// the scene loop, whose frames alone the "fade" counter times) and its
// first frame. level_scene_bench times the start and the first frame
// alone, with nothing else on the tasks.
//
//   taskset -c 2 build/release/bench/level_choice_bench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "characters/player.h"
#include "class/release.h"
#include "percentile.h"
#include "platform/headless_driver.h"
#include "scenes/hub_scene.h"
#include "scenes/run_state.h"
#include "scenes/run_world.h"
#include "scenes/start_up.h"
#include "zarn/config.h"
#include "zarn/dlog/dlog.h"
#include "zarn/init.h"
#include "zarn/run_random.h"

namespace {

namespace fs = std::filesystem;
using Wall = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 46;
constexpr int kCleared = 2;
// Only guards a broken run: a level's start and its fades take well under it.
constexpr auto kPatience = std::chrono::seconds(60);

// The scene loop's and the draw task's lines that mark the steps, in the
// order they come. The log is filtered to those tasks' files ("_loop"), so
// the game's own lines cost nothing.
enum Mark { HubEnded, EngineReset, LevelStarting, FadeDone, DrawingResumed, LevelPresented, HubPresented, kMarks };
constexpr std::string_view kMarkText[kMarks] = {
    "Scene End levelSelect",
    "Engine reset after levelSelect",
    "Scene Start gameLevel",
    "Starting load animation",
    "Resume Drawing",
    "Presented the first frame of gameLevel",
    "Presented the first frame of levelSelect",
};

// When each mark's line was last written, stamped on the task that wrote it.
class Marks {
public:
    void Note(std::string_view line) {
        const auto now = Wall::now();
        for (int m = 0; m < kMarks; ++m) {
            if (line.find(kMarkText[m]) == std::string_view::npos) continue;
            {
                std::lock_guard lock(mutex_);
                at_[m] = now;
            }
            changed_.notify_all();
        }
    }
    void Forget() {
        std::lock_guard lock(mutex_);
        at_.clear();
    }
    // When the mark's line came, waiting for it; nullopt if it never did.
    std::optional<Wall::time_point> Await(Mark m) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, kPatience, [&] { return at_.contains(m); })) return std::nullopt;
        return at_[m];
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<int, Wall::time_point> at_;
};

double Ms(Wall::time_point from, Wall::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The game as its program starts it, in a scratch folder (the engine writes
// its log file there), into the hub.
class Game {
public:
    explicit Game(Marks& marks) : dir_(fs::temp_directory_path() / ("sorvik_choice_" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        fs::current_path(dir_);
        fs::copy_file(SORVIK_BUILDINFO, "buildinfo.json", fs::copy_options::overwrite_existing);
        fs::copy_file(SORVIK_CONFIG, "zarn.config", fs::copy_options::overwrite_existing);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        class_::LoadRelease();
        if (auto loaded = zarn::LoadConf("zarn.config"); !loaded) {
            error_ = loaded.error().Message();
            return;
        }
        zarn::tmpConf.Debug.Level = "VERBOSE";
        zarn::tmpConf.Debug.Filter = "_loop";
        if (auto prepared = scenes::PrepareGame(); !prepared) {
            error_ = prepared.error().Message();
            return;
        }
        zarn::dlog::SetConsoleWriter([&marks](std::string_view line) { marks.Note(line); });
        engine_ = std::thread([this] { zarn::Init(driver_, "levelSelect"); });
    }
    ~Game() {
        if (engine_.joinable()) {
            if (auto window = driver_.LastWindow()) window->Close();
            engine_.join();
        }
        zarn::dlog::SetConsoleWriter({});
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    const std::string& Error() const { return error_; }

private:
    fs::path dir_;
    std::string error_;
    platform::HeadlessDriver driver_;
    std::thread engine_;
};

// Hits the truck of the hub's largest offer; that offer.
std::optional<scenes::LevelChoice> ChooseLargest() {
    const auto hub = scenes::CurrentHub();
    if (!hub) return std::nullopt;
    std::size_t best = 0;
    for (std::size_t i = 1; i < hub->offers.size(); ++i) {
        if (hub->offers[i].size > hub->offers[best].size) best = i;
    }
    if (!hub->trucks[best]) return std::nullopt;
    hub->trucks[best]->CID.Trigger("onHit");
    return hub->offers[best];
}

// Completes the running level so that the game goes back to the hub, to
// the same run as before: the levels cleared and the seed put back, so the
// hub and the level after it draw what they drew the time before.
bool BackToTheHub(Marks& marks) {
    const auto player = scenes::CurrentPlayer();
    if (!player) return false;
    marks.Forget();
    scenes::zonesCleared.store(kCleared - 1);
    zarn::SeedRun(kSeed);
    player->LevelComplete.store(true);
    return marks.Await(HubPresented).has_value();
}

void BM_ChoiceToFirstFrame(benchmark::State& state) {
    static bool ran = false;
    if (ran) {
        state.SkipWithError("the engine runs once per process: no repetitions");
        return;
    }
    ran = true;
    Marks marks;
    Game game(marks);
    if (!game.Error().empty()) {
        state.SkipWithError(game.Error().c_str());
        return;
    }
    // The first hub is the clock's seed's; a round trip through a level
    // brings the fixed one, and the first level made warms what every
    // later one finds made.
    if (!marks.Await(HubPresented) || !ChooseLargest() || !marks.Await(LevelPresented) || !BackToTheHub(marks)) {
        state.SkipWithError("the game never reached its hub and a level");
        return;
    }
    std::vector<double> total, seen, reset, hubEnd, start, fade, firstFrame;
    std::optional<scenes::LevelChoice> chosen;
    for (auto _ : state) {
        marks.Forget();
        const auto chosenAt = Wall::now();
        chosen = ChooseLargest();
        const auto presented = marks.Await(LevelPresented);
        if (!chosen || !presented) {
            state.SkipWithError("the chosen level was never presented");
            break;
        }
        const auto ended = marks.Await(HubEnded);
        const auto resetDone = marks.Await(EngineReset);
        const auto starting = marks.Await(LevelStarting);
        const auto faded = marks.Await(FadeDone);
        const auto resumed = marks.Await(DrawingResumed);
        state.SetIterationTime(std::chrono::duration<double>(*presented - chosenAt).count());
        total.push_back(Ms(chosenAt, *presented));
        seen.push_back(Ms(chosenAt, *ended));
        reset.push_back(Ms(*ended, *resetDone));
        hubEnd.push_back(Ms(*resetDone, *starting));
        start.push_back(Ms(*starting, *resumed));
        fade.push_back(Ms(*starting, *faded));
        firstFrame.push_back(Ms(*resumed, *presented));
        if (!BackToTheHub(marks)) {
            state.SkipWithError("the game never went back to the hub");
            break;
        }
    }
    using benchsupport::Percentile;
    state.counters["p50 ms"] = Percentile(total, 0.5);
    state.counters["max ms"] = Percentile(total, 1.0);
    state.counters["choice seen p50 ms"] = Percentile(seen, 0.5);
    state.counters["reset p50 ms"] = Percentile(reset, 0.5);
    state.counters["hub end p50 ms"] = Percentile(hubEnd, 0.5);
    state.counters["start p50 ms"] = Percentile(start, 0.5);
    state.counters["fade p50 ms"] = Percentile(fade, 0.5);
    state.counters["first frame p50 ms"] = Percentile(firstFrame, 0.5);
    if (chosen) {
        state.counters["type"] = chosen->levelType;
        state.counters["rooms"] = chosen->size;
        state.counters["enemies"] = chosen->enemyCount;
    }
}
BENCHMARK(BM_ChoiceToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// As the game's own program ends: once the window has closed, tasks the
// engine detached may still be winding down, so the process ends without
// running the destructors of what they use.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(nullptr);
    std::_Exit(0);
}
