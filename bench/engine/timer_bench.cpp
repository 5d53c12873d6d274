// A thousand pending delayed calls (shot tracers, timed undraws): what one
// costs to schedule and how many threads the process holds while they wait.
// The timer service keeps them all on one thread; the peer is the earlier
// way, a pool task sleeping out each call.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <latch>
#include <string>

#include "zarn/epoch.h"
#include "zarn/go.h"
#include "zarn/timing/timing.h"

namespace {

using namespace std::chrono_literals;

constexpr int kPending = 1000;

// Threads of this process right now.
double ThreadCount() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Threads:", 0) == 0) return std::stod(line.substr(8));
    }
    return 0;
}

// Each iteration ends the scene (the first call of the next one lets go of
// the last batch) and schedules a thousand calls due in an hour.
void BM_TimerService(benchmark::State& state) {
    double threads = 0;
    for (auto _ : state) {
        zarn::EndSceneEpoch();
        for (int i = 0; i < kPending; ++i) zarn::timing::GoAfter(1h, [] {});
        state.PauseTiming();
        threads = ThreadCount();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPending);
    state.counters["threads_while_pending"] = threads;
}
BENCHMARK(BM_TimerService)->Unit(benchmark::kMillisecond);

void BM_SleepingPoolTasks(benchmark::State& state) {
    double threads = 0;
    for (auto _ : state) {
        const zarn::Epoch epoch = zarn::SceneEpoch();
        std::latch woke(kPending);
        for (int i = 0; i < kPending; ++i) {
            zarn::go([&woke, epoch] {
                zarn::SleepInEpoch(epoch, 1h);
                woke.count_down();
            });
        }
        state.PauseTiming();
        threads = ThreadCount();
        zarn::EndSceneEpoch();
        woke.wait();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPending);
    state.counters["threads_while_pending"] = threads;
}
BENCHMARK(BM_SleepingPoolTasks)->Unit(benchmark::kMillisecond);

}  // namespace
