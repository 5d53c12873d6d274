// The level scene "gameLevel" at the largest level a run reaches: its third
// level (two cleared), of the largest size the hub offers there, with as
// many enemies as rooms in the even mix of guards, trash cans, floor robots
// and orbs. Type 1 is 8 rooms and 8 enemies; type 2 (the level with a
// second key room) is offered at 9 and 9. The scene's own Start builds the
// level, headless: the game's bundle, pictures, fonts and draw stack in
// place, the starter kit stored, the run seeded, no window and no sound.
//
// Its start (generation, placement, the player, the HUD and the rules)
// and its first frame drawn as the draw task presents it, goal under
// 150 ms (level_choice_bench times the whole wait from the hub's choice,
// these two parts among it); and one logic frame of the running level once the
// player has landed, with the player idle and with the player firing the
// spray every frame, goal under 3 ms on one core. The draw task's frame
// comes between two logic frames, untimed, as in play: it moves the view
// with the player (so the fade of the stains in view fades the spray's) and
// lets go of what the logic undrew. Besides the wall time of the frame it
// counts the CPU time of all the process's tasks per frame, which is what
// the frame costs a core when the machine is busy, and the median and 99th
// percentile of both over the timed frames: a game meets its frame rate
// only when its slow frames do.
//
//   taskset -c 2 build/release/bench/level_scene_bench
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "bench_scene.h"
#include "percentile.h"
#include "characters/goon.h"
#include "characters/orb.h"
#include "characters/player.h"
#include "characters/player_rappel.h"
#include "characters/trash_can.h"
#include "level_scene.h"
#include "scenes/level_scene.h"
#include "scenes/run_state.h"
#include "scenes/run_world.h"
#include "scenes/stored_kit.h"
#include "zarn/dlog/dlog.h"
#include "zarn/render/composite_r.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/run_random.h"
#include "zarn/scene.h"
#include "zarn/state.h"
#include "zarn/timing/timer.h"
#include "zarn/viewport.h"

namespace {

using benchsupport::Percentile;

constexpr std::uint64_t kSeed = 46;
constexpr int kCleared = 2;
// Frames stepped before timing: the rappel and the first paths.
constexpr int kSettleFrames = characters::RappelFrames + 50;
// Frames timed: well inside the 6000 of the level timer, so no sweep
// guard joins the level.
constexpr int kTimedFrames = 3000;
// The game's logic rate, 60 frames a second.
constexpr auto kFramePeriod = std::chrono::nanoseconds(1'000'000'000 / 60);

struct Offer {
    int type;
    int size;
    int enemies;
};
constexpr Offer kOffers[] = {{1, 8, 8}, {2, 9, 9}};

bool Prepared() {
    static const bool ready = [] {
        if (!leveldump::PrepareLevelScene()) return false;
        // The window the game's configuration asks for.
        zarn::ScreenWidth.store(640);
        zarn::ScreenHeight.store(480);
        zarn::dlog::SetDebugLevel(static_cast<int>(std::getenv("BENCH_LOG") ? zarn::dlog::LogLevel::Info : zarn::dlog::LogLevel::None));
        return true;
    }();
    return ready;
}

// The run two levels in, as the hub leaves it for its chosen offer: the
// starter kit stored, the choice made, the run seeded so that every level
// started is the same one.
void StageRun(const Offer& offer) {
    zarn::SeedRun(kSeed);
    (void)zarn::StartSceneRandom();
    scenes::firstZone.store(false);
    scenes::zonesCleared.store(kCleared);
    scenes::SetKit(scenes::StarterKit(*zarn::SceneRandom(), 100));
    scenes::SetLevelChoice({offer.size, 1, offer.type, offer.enemies, {1, 1, 1, 1}});
    (void)zarn::StartSceneRandom();
}

// The scene's start on the draw stack a new scene gets.
void StartLevel(const zarn::Scene& scene) {
    leveldump::SetLevelDrawStack();
    scene.Start("levelSelect", scenes::HandOverOf(*scenes::ChosenLevel()));
}

// The scene's end and the engine's reset between scenes, the run put back.
void EndLevel(const zarn::Scene& scene) {
    (void)scene.End();
    benchsupport::EndScene();
    scenes::zonesCleared.store(kCleared);
}

// A frame as the draw task makes it (the level's first once drawing
// resumes): the viewport the start asked for applied, the buffer cleared,
// the draw stack's pending renderables taken in and all of it drawn.
void DrawFrame(zarn::render::RGBA& buffer) {
    if (auto at = zarn::takeViewportRequest()) zarn::updateScreen(at->X, at->Y);
    buffer.Fill(zarn::render::Color{0, 0, 0, 255});
    zarn::render::PreDraw();
    const zarn::IntPoint view = zarn::ViewPos.load();
    zarn::render::GlobalDrawStack()->Draw(buffer, {view.X, view.Y}, buffer.Width(), buffer.Height());
}

// The CPU time every task of the process has used so far.
std::chrono::nanoseconds ProcessCpuNow() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

void CountEnemies(benchmark::State& state) {
    const auto placed = scenes::RunningLevelEnemies();
    int guards = 0, cans = 0, orbs = 0;
    for (const auto& e : placed.enemies) {
        guards += std::dynamic_pointer_cast<characters::Goon>(e) ? 1 : 0;
        cans += std::dynamic_pointer_cast<characters::Trashcan>(e) ? 1 : 0;
        orbs += std::dynamic_pointer_cast<characters::Orb>(e) ? 1 : 0;
    }
    state.counters["guards"] = guards;
    state.counters["trash cans"] = cans;
    state.counters["orbs"] = orbs;
    state.counters["floor robots"] = static_cast<double>(placed.robots.size());
}

// Generation, placement and the rest of the scene's start.
void BM_LevelStart(benchmark::State& state) {
    if (!Prepared()) {
        state.SkipWithError("no pictures");
        return;
    }
    const Offer offer = kOffers[state.range(0)];
    const zarn::Scene scene = scenes::GameLevelScene();
    zarn::render::RGBA buffer(zarn::ScreenWidth.load(), zarn::ScreenHeight.load());
    std::vector<double> startMs, frameMs;
    bool counted = false;
    for (auto _ : state) {
        StageRun(offer);
        const auto t0 = std::chrono::steady_clock::now();
        StartLevel(scene);
        const auto t1 = std::chrono::steady_clock::now();
        DrawFrame(buffer);
        const auto t2 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        startMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        frameMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
        if (!scenes::CurrentPlayer()) {
            state.SkipWithError("the level did not start");
            break;
        }
        if (!counted) {
            CountEnemies(state);
            counted = true;
        }
        EndLevel(scene);
    }
    state.counters["start p50 ms"] = Percentile(startMs, 0.5);
    state.counters["first frame p50 ms"] = Percentile(frameMs, 0.5);
}
BENCHMARK(BM_LevelStart)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// One logic frame as the logic task runs it; arg 0 picks the offer, arg 1
// whether the player fires the spray (its first weapon) every frame, the
// aim going round, its ammunition and health kept up.
void BM_LevelFrame(benchmark::State& state) {
    if (!Prepared()) {
        state.SkipWithError("no pictures");
        return;
    }
    const Offer offer = kOffers[state.range(0)];
    const bool firing = state.range(1) != 0;
    const zarn::Scene scene = scenes::GameLevelScene();
    StageRun(offer);
    // The engine's time passes one frame period a frame, as in play: with
    // the steady clock, frames stepped as fast as they run would let every
    // spray emit for more frames than its length allows at the game's rate.
    zarn::timing::InstallManualClock();
    StartLevel(scene);
    const auto player = scenes::CurrentPlayer();
    if (!player) {
        zarn::timing::RemoveManualClock();
        state.SkipWithError("the level did not start");
        return;
    }
    int frame = 0;
    const auto step = [&frame] {
        benchsupport::Frame(frame++);
        zarn::timing::AdvanceManualClock(kFramePeriod);
    };
    // The draw task's frame between two logic frames, untimed. Without it
    // the view would stay where the level started, and every particle ever
    // emitted would stay queued for drawing: the queue's growth and the
    // memory it holds would be timed as the logic's.
    zarn::render::RGBA buffer(zarn::ScreenWidth.load(), zarn::ScreenHeight.load());
    while (frame < kSettleFrames) {
        step();
        DrawFrame(buffer);
    }
    const int slot = characters::AmmoSlot(player->GetFirearm(0).AmmoType);
    double angle = 0;
    std::vector<double> wallUs, cpuUs;
    wallUs.reserve(kTimedFrames);
    cpuUs.reserve(kTimedFrames);
    for (auto _ : state) {
        const auto wall0 = std::chrono::steady_clock::now();
        const auto cpu0 = ProcessCpuNow();
        if (firing) {
            if (slot >= 0 && player->Ammo(slot) < 50) player->SetAmmo(slot, 100);
            player->SetHealth(100);
            player->FireGun(angle);
            angle = angle >= 350 ? 0 : angle + 10;
        }
        step();
        cpuUs.push_back(std::chrono::duration<double, std::micro>(ProcessCpuNow() - cpu0).count());
        wallUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wall0).count());
        state.PauseTiming();
        DrawFrame(buffer);
        state.ResumeTiming();
    }
    // Every task's time, not only the timing thread's: on a loaded machine
    // the wall time also counts others' turns on the core, this does not.
    state.counters["process cpu us/frame"] = std::accumulate(cpuUs.begin(), cpuUs.end(), 0.0) / kTimedFrames;
    state.counters["cpu p50 us"] = Percentile(cpuUs, 0.50);
    state.counters["cpu p99 us"] = Percentile(cpuUs, 0.99);
    state.counters["wall p50 us"] = Percentile(wallUs, 0.50);
    state.counters["wall p99 us"] = Percentile(wallUs, 0.99);
    CountEnemies(state);
    state.counters["player health"] = player->Health();
    zarn::timing::RemoveManualClock();
    EndLevel(scene);
}
BENCHMARK(BM_LevelFrame)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"offer", "firing"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(kTimedFrames);

}  // namespace
