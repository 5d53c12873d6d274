// A soak of the whole game in one process: runs from the menu through the
// hub and three levels to the completion screen and back, again and again
// for a given time, each level played by scripted keys and shots and ended
// from the console ("c completeLevel"), every fourth run ended by a death
// ("c die") in its second level. Every few seconds of wall time it notes
// the process's resident memory, its peak and its threads; at the end it
// prints them as a table. It also notes the status on each return to the
// menu, and judges: memory at the menu after every run within 10 % of that
// after the first, and the threads of the later half of the 10 s notes
// (from the first after run 1) at most 4 above those of the earlier half.
//
//   whole_run_soak [--seconds N] [--every N] [--runs N] [--exit-live] [--maps DIR]
//
// N seconds of runs (600), a note every N seconds (10), at most N runs (no
// bound). A run under way at the end is played out. SIGTERM or SIGINT ends
// the soak at the next frame, the run under way dropped, and what was noted
// so far is printed and judged as at the end (a second signal kills it).
// The status is 0 when the judgement holds. --exit-live ends the process
// at once after the table, nothing freed, so that a heap profiler's list
// of what was never freed (heaptrack's "leaked") is what lived at the menu
// after the last run: two such lists, after a few runs and after many,
// tell what grows. --maps writes the memory map and the allocator's
// account of its arenas into DIR at the menu after runs 1, 21, 41 and so
// on (see WriteMaps).
//
// Each note also reads the allocator's own count of the heap (mallinfo2 on
// glibc): the bytes in live allocations and the bytes it holds from the
// system. Live bytes that grow run by run are a leak or a growing store;
// resident memory that grows while they stay flat is the allocator's.
//
// The game runs headless through the game tests' harness, over the game's
// own start-up, bundle and shipped configuration; the harness's records of
// log lines, sounds and events are dropped after each run, so what is
// measured is the engine's and the game's.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "characters/player.h"
#include "characters/player_rappel.h"
#include "platform/events.h"
#include "scenes/hub_scene.h"
#include "scenes/hub_trucks.h"
#include "scenes/run_state.h"
#include "scenes/run_world.h"
#include "scenes/sorvik_game.h"
#include "support/level_walking.h"
#include "zarn/event/bus.h"
#include "zarn/input_loop.h"
#include "zarn/run_random.h"
#include "zarn/scene_progress.h"

namespace {

using Wall = std::chrono::steady_clock;
using namespace std::chrono_literals;

double soakSeconds = 600;
double everySeconds = 10;
double maxRuns = 0;  // no bound
bool exitLive = false;
std::string mapsDir;  // none

// The signal that asked the soak to stop, 0 before one does. Set from the
// handler, read by the main thread between frames.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void AskToStop(int signal) { stopSignal.store(signal); }

// SIGTERM and SIGINT end the soak cleanly; a second one acts as the default
// would. Installed once the engine runs, over the handlers its libraries
// put in at start (SDL's turns them into a quit event nothing reads here).
void StopOnSignals() {
    struct sigaction action = {};
    action.sa_handler = AskToStop;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// Thrown between frames once a signal asked the soak to stop.
struct Stopped {};

// The engine's time moved on after each logic frame: one frame at 60 a
// second, as the game runs.
constexpr auto kFrameTime = std::chrono::nanoseconds(16'666'667);
// Frames of scripted play in each level, after the player's rappel.
constexpr int kScriptFrames = 360;
constexpr std::int64_t kSeed = 47;

struct Sample {
    double seconds = 0;
    int runs = 0;
    long rssKiB = 0;
    long hwmKiB = 0;
    int threads = 0;
    // The allocator's count: bytes in live allocations and bytes taken from
    // the system (arenas and mapped blocks); -1 where it keeps none.
    long liveKiB = -1;
    long heldKiB = -1;
};

// The process's resident memory, its peak and its threads, from
// /proc/self/status, and the allocator's count of its heap.
Sample ReadStatus(double seconds, int runs) {
    Sample s{seconds, runs};
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        const auto number = [&] { return std::strtol(line.c_str() + line.find(':') + 1, nullptr, 10); };
        if (line.rfind("VmRSS:", 0) == 0) s.rssKiB = number();
        if (line.rfind("VmHWM:", 0) == 0) s.hwmKiB = number();
        if (line.rfind("Threads:", 0) == 0) s.threads = static_cast<int>(number());
    }
#if defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    s.liveKiB = static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
    s.heldKiB = static_cast<long>((heap.arena + heap.hblkhd) / 1024);
#endif
    return s;
}

// Notes the status every `every` of wall time from a thread of its own
// (one thread, there from the first note to the last), and once more when
// stopped.
class Sampler {
public:
    Sampler(const std::atomic<int>& runs, std::chrono::duration<double> every)
        : runs_(runs), every_(std::chrono::duration_cast<Wall::duration>(every)), start_(Wall::now()) {
        samples_.push_back(ReadStatus(0, runs_.load()));
        thread_ = std::thread([this] { Loop(); });
    }
    ~Sampler() { Stop(); }

    std::vector<Sample> Stop() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
            std::lock_guard lock(mutex_);
            samples_.push_back(ReadStatus(Seconds(), runs_.load()));
        }
        std::lock_guard lock(mutex_);
        return samples_;
    }

private:
    double Seconds() const { return std::chrono::duration<double>(Wall::now() - start_).count(); }

    void Loop() {
        std::unique_lock lock(mutex_);
        for (auto next = start_ + every_;; next += every_) {
            if (wake_.wait_until(lock, next, [this] { return stop_; })) return;
            samples_.push_back(ReadStatus(Seconds(), runs_.load()));
        }
    }

    const std::atomic<int>& runs_;
    const Wall::duration every_;
    const Wall::time_point start_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::vector<Sample> samples_;
    std::thread thread_;
};

// The process's memory map ("smaps.N") and, on glibc, the allocator's
// account of each of its arenas ("malloc_info.N") at the menu after run N,
// in mapsDir: which mappings hold the resident memory, and how much of an
// arena is free but kept.
void WriteMaps(int run) {
    const std::string suffix = "." + std::to_string(run);
    {
        std::ifstream in("/proc/self/smaps");
        std::ofstream out(mapsDir + "/smaps" + suffix);
        out << in.rdbuf();
        if (!out) std::fprintf(stderr, "could not write %s/smaps%s\n", mapsDir.c_str(), suffix.c_str());
    }
#if defined(__GLIBC__)
    if (FILE* out = std::fopen((mapsDir + "/malloc_info" + suffix).c_str(), "w")) {
        malloc_info(0, out);
        std::fclose(out);
    } else {
        std::fprintf(stderr, "could not write %s/malloc_info%s\n", mapsDir.c_str(), suffix.c_str());
    }
#endif
}

double MiB(long kib) { return static_cast<double>(kib) / 1024.0; }

class WholeRunSoak : public zarn::testsupport::LevelWalking<scenes::SorvikGame> {
protected:
    std::atomic<int> runs{0};
    int deaths = 0;
    // The status on each return to the menu, one a run.
    std::vector<Sample> atMenu;
    Wall::time_point start = Wall::now();

    void Tick() {
        if (stopSignal.load() != 0) throw Stopped{};
        StepFrames(1);
        Advance(kFrameTime);
    }
    void Frames(int n) {
        for (int i = 0; i < n && !HasFatalFailure(); ++i) Tick();
    }

    // The left mouse button pressed or released at a buffer pixel (the
    // window is the buffer's size).
    void Mouse(float x, float y, platform::Direction dir) {
        zarn::handleWindowEvent(platform::MouseEvent{x, y, platform::ButtonLeft, dir});
        zarn::event::AwaitIdle();
    }

    // In a landed hub, the knife at the truck's left end until it chooses
    // its level, into the level.
    void ChooseTruck(int truck) {
        Frames(characters::RappelFrames + 2);
        const auto hub = scenes::CurrentHub();
        ASSERT_TRUE(hub && hub->player) << "no player in the hub";
        characters::Player& p = *hub->player;
        p.SetPosition(scenes::TruckX - 20, scenes::TruckY(truck) + 24);
        p.Stab();
        for (int i = 0; i < 10 && !scenes::ChosenLevel(); ++i) StepFrames(1);
        if (const auto progress = zarn::GetSceneProgress();
            progress.started > progress.ended && Scene() == "levelSelect") {
            StepFrames(1);
        }
        ASSERT_TRUE(scenes::ChosenLevel()) << "the knife chose no level at truck " << truck;
        ASSERT_TRUE(AwaitScene("gameLevel"));
    }

    // Down the rope, then walking round in a square with W, A, S and D and
    // firing at a pointer that circles the player, a burst every 1.5 s.
    void PlayLevel(int run) {
        Frames(characters::RappelFrames + 2);
        const char* keys[] = {"D", "S", "A", "W"};
        for (int f = 0; f < kScriptFrames && !HasFatalFailure(); ++f) {
            const auto player = scenes::CurrentPlayer();
            if (!player || player->Dying()) break;
            const int side = (f / 45 + run) % 4;
            for (int k = 0; k < 4; ++k) k == side ? Press(keys[k]) : Release(keys[k]);
            const double angle = 0.1 * f;
            const float x = static_cast<float>(320 + 120 * std::cos(angle));
            const float y = static_cast<float>(240 + 120 * std::sin(angle));
            if (f % 90 == 60) Mouse(x, y, platform::Direction::Press);
            if (f % 90 == 75) Mouse(x, y, platform::Direction::Release);
            if (f % 90 != 60 && f % 90 != 75) MoveMouse(x, y);
            Tick();
        }
        for (const char* key : keys) Release(key);
        Mouse(320, 240, platform::Direction::Release);
    }

    // The player dies (from the console unless already dying) and the
    // panel's "Continue" ends the run on the completion screen.
    void Die() {
        const auto player = scenes::CurrentPlayer();
        ASSERT_NE(player, nullptr);
        if (!player->Dying()) Console("c die");
        for (int i = 0; i < 40 && Events("PlayerDead").empty(); ++i) {
            if (stopSignal.load() != 0) throw Stopped{};
            Advance(250ms);
            (void)Frame();
            StepFrames(1);
        }
        ASSERT_FALSE(Events("PlayerDead").empty()) << "the player never died";
        Click(300, 324);
        StepFrames(3);
        ASSERT_TRUE(AwaitScene("gameComplete"));
        ++deaths;
    }

    // One run from the menu back to it.
    void PlayRun(int run) {
        ASSERT_EQ(Scene(), "menu");
        zarn::SeedRun(static_cast<std::uint64_t>(kSeed + run));
        ASSERT_NO_FATAL_FAILURE(PressStartGame());
        const bool dies = run % 4 == 3;
        for (int zone = 0; zone < 3; ++zone) {
            ASSERT_NO_FATAL_FAILURE(ChooseTruck((run + zone) % 3));
            ASSERT_NO_FATAL_FAILURE(PlayLevel(run));
            const auto player = scenes::CurrentPlayer();
            ASSERT_NE(player, nullptr);
            if ((dies && zone == 1) || player->Dying()) {
                ASSERT_NO_FATAL_FAILURE(Die());
                break;
            }
            Console("c completeLevel");
            Frames(3);
            ASSERT_TRUE(AwaitScene(zone < 2 ? "levelSelect" : "gameComplete")) << "after level " << zone + 1;
        }
        // A look at the statistics, flipping through their tabs.
        for (int i = 0; i < 5; ++i) {
            Press("Tab");
            Release("Tab");
            Frames(6);
        }
        ASSERT_NO_FATAL_FAILURE(BackToTheMenu());
        ForgetRecords();
        atMenu.push_back(ReadStatus(std::chrono::duration<double>(Wall::now() - start).count(), run + 1));
        if (!mapsDir.empty() && run % 20 == 0) WriteMaps(run + 1);
    }
};

TEST_F(WholeRunSoak, MemoryFlatAndThreadsBoundedOverWholeRuns) {
    ASSERT_NO_FATAL_FAILURE(StartAtMenu(zarn::dlog::LogLevel::Error));
    Record("PlayerDead");
    StepFrames(1);
    const auto end = Wall::now() + std::chrono::duration_cast<Wall::duration>(
                                       std::chrono::duration<double>(soakSeconds));
    start = Wall::now();
    Sampler sampler(runs, std::chrono::duration<double>(everySeconds));
    StopOnSignals();
    try {
        while (Wall::now() < end && (maxRuns <= 0 || runs.load() < maxRuns)) {
            ASSERT_NO_FATAL_FAILURE(PlayRun(runs.load())) << "in run " << runs.load() + 1;
            runs.fetch_add(1);
        }
    } catch (const Stopped&) {
        std::printf("\nstopped by %s in run %d\n", stopSignal.load() == SIGINT ? "SIGINT" : "SIGTERM",
                    runs.load() + 1);
    }
    const std::vector<Sample> samples = sampler.Stop();
    if (atMenu.empty()) {
        std::printf("no run ended: nothing to judge\n");
        return;
    }

    std::printf("\n%9s %6s %11s %11s %8s %10s %10s\n", "seconds", "runs", "VmRSS MiB", "VmHWM MiB", "threads",
                "live MiB", "held MiB");
    for (const Sample& s : samples) {
        std::printf("%9.1f %6d %11.1f %11.1f %8d %10.1f %10.1f\n", s.seconds, s.runs, MiB(s.rssKiB),
                    MiB(s.hwmKiB), s.threads, MiB(s.liveKiB), MiB(s.heldKiB));
    }
    std::printf("\nat the menu after each run:\n%6s %9s %11s %10s %10s %8s\n", "run", "seconds", "VmRSS MiB",
                "live MiB", "held MiB", "threads");
    for (const Sample& s : atMenu) {
        std::printf("%6d %9.1f %11.1f %10.1f %10.1f %8d\n", s.runs, s.seconds, MiB(s.rssKiB), MiB(s.liveKiB),
                    MiB(s.heldKiB), s.threads);
    }
    const auto base = std::find_if(samples.begin(), samples.end(), [](const Sample& s) { return s.runs >= 1; });
    ASSERT_NE(base, samples.end()) << "no note was taken after the first run";
    const Sample& last = samples.back();
    long maxRss = 0;
    int maxThreads = 0;
    for (auto s = base; s != samples.end(); ++s) {
        maxRss = std::max(maxRss, s->rssKiB);
        maxThreads = std::max(maxThreads, s->threads);
    }
    // The task pool starts workers as work comes and retires idle ones, so
    // one note's count is a moment of it: the threads are bounded when the
    // later half of the notes reaches no higher than the earlier half.
    const auto middle = base + (samples.end() - base + 1) / 2;
    int earlyMax = 0;
    int lateMax = 0;
    for (auto s = base; s != samples.end(); ++s) {
        int& halfMax = s < middle ? earlyMax : lateMax;
        halfMax = std::max(halfMax, s->threads);
    }
    const double growth = 100.0 * static_cast<double>(maxRss - base->rssKiB) / static_cast<double>(base->rssKiB);
    const double lastGrowth =
        100.0 * static_cast<double>(last.rssKiB - base->rssKiB) / static_cast<double>(base->rssKiB);
    // A note every 10 s falls in any part of a run (menu, hub, a level being
    // made or played), whose live memory differs by run and part; the notes
    // at the menu all fall in one part, so they judge whether memory grows.
    long maxMenuRss = 0;
    for (const Sample& s : atMenu) maxMenuRss = std::max(maxMenuRss, s.rssKiB);
    const double menuGrowth = atMenu.empty() ? 0.0
                                             : 100.0 * static_cast<double>(maxMenuRss - atMenu.front().rssKiB) /
                                                   static_cast<double>(atMenu.front().rssKiB);
    const bool memoryFlat = menuGrowth <= 10.0;
    const bool threadsBounded = lateMax - earlyMax <= 4;
    std::printf("\nruns: %d in %.0f s (%d ended by a death), %zu notes\n", runs.load(), last.seconds, deaths,
                samples.size());
    std::printf("memory: first %.1f MiB, after run 1 %.1f MiB (at %.0f s), last %.1f MiB (%+.1f %%), "
                "max %.1f MiB (%+.1f %%), peak %.1f MiB\n",
                MiB(samples.front().rssKiB), MiB(base->rssKiB), base->seconds, MiB(last.rssKiB), lastGrowth,
                MiB(maxRss), growth, MiB(last.hwmKiB));
    std::printf("at the menu: after run 1 %.1f MiB, last %.1f MiB, max %.1f MiB (%+.1f %%); "
                "live heap after run 1 %.1f MiB, last %.1f MiB\n",
                MiB(atMenu.front().rssKiB), MiB(atMenu.back().rssKiB), MiB(maxMenuRss), menuGrowth,
                MiB(atMenu.front().liveKiB), MiB(atMenu.back().liveKiB));
    std::printf("threads: first %d, after run 1 %d, max %d (%+d), last %d; max of the earlier half %d, "
                "of the later half %d\n",
                samples.front().threads, base->threads, maxThreads, maxThreads - base->threads, last.threads,
                earlyMax, lateMax);
    std::printf("verdict: %s (memory %s, threads %s)%s\n", memoryFlat && threadsBounded ? "PASS" : "FAIL",
                memoryFlat ? "at the menu flat within 10 %" : "at the menu grew over 10 %",
                threadsBounded ? "bounded" : "the later half over the earlier by more than 4",
                stopSignal.load() != 0 ? ", on a soak stopped early" : "");
    std::fflush(stdout);
    EXPECT_TRUE(memoryFlat) << "resident memory at the menu grew " << menuGrowth << " % after the first run";
    EXPECT_TRUE(threadsBounded) << "threads reached " << earlyMax << " in the earlier half, " << lateMax
                                << " in the later";
    if (exitLive) {
        std::fflush(nullptr);
        std::_Exit(memoryFlat && threadsBounded ? 0 : 1);
    }
}

bool Flag(const std::string& arg, const char* name, int& i, int argc, char** argv, double& value) {
    const std::string prefix = std::string(name) + "=";
    if (arg.rfind(prefix, 0) == 0) {
        value = std::atof(arg.c_str() + prefix.size());
        return true;
    }
    if (arg == name && i + 1 < argc) {
        value = std::atof(argv[++i]);
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (Flag(arg, "--seconds", i, argc, argv, soakSeconds) || Flag(arg, "--every", i, argc, argv, everySeconds) ||
            Flag(arg, "--runs", i, argc, argv, maxRuns)) {
            continue;
        }
        if (arg == "--maps" && i + 1 < argc) {
            mapsDir = argv[++i];
            continue;
        }
        if (arg == "--exit-live") {
            exitLive = true;
            continue;
        }
        std::fprintf(stderr, "usage: %s [--seconds N] [--every N] [--runs N] [--exit-live] [--maps DIR]\n", argv[0]);
        return arg == "-h" || arg == "--help" ? 0 : 2;
    }
    if (soakSeconds < 0 || everySeconds <= 0) {
        std::fprintf(stderr, "--seconds must be 0 or more and --every more than 0\n");
        return 2;
    }
    return RUN_ALL_TESTS();
}
