// Generating a whole level, as the level scene does for an offer, pictures
// already loaded, at difficulty 2, in both climates: level types 1 and 2
// with 8 rooms (the largest that difficulty offers: type 1 asks for 8 and
// type 2 for 10), then 12 and 16 rooms as offers grow with levels cleared,
// and type 3 with its fixed four (its offers ask for a size of 6 or more,
// which it does not use). Budget: a median under 50 ms and every
// level under 100 ms on one core, up to 16 rooms.
//
// Each configuration makes the levels of seeds 1 to kLevels once, so that
// two builds time the same levels; besides the mean, the counters give the
// median and the slowest level in milliseconds of the thread's processor
// time, which a loaded machine disturbs less than the wall clock (the
// level's wall time on a core of its own). Between levels (untimed)
// the scene's bus, entities and collision tree are cleared, as a scene end
// does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstdint>
#include <vector>

#include "bench_scene.h"
#include "level_scene.h"
#include "structure/level_info.h"
#include "zarn/dlog/dlog.h"
#include "zarn/rng/rng.h"

namespace {

double ThreadMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr int kDifficulty = 2;
constexpr int kLevels = 30;

void BM_GenerateLevel(benchmark::State& state) {
    static const bool ready = leveldump::PrepareLevelScene();
    if (!ready) {
        state.SkipWithError("no pictures");
        return;
    }
    zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::None));
    const int levelType = static_cast<int>(state.range(0));
    const int climate = static_cast<int>(state.range(1));
    const int size = static_cast<int>(state.range(2));
    std::vector<double> millis;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const double start = ThreadMillis();
        zarn::rng::Generator random(seed++);
        auto info = structure::GetLevelInfo(levelType, kDifficulty, size, climate, 0, random);
        if (!info) {
            state.SkipWithError(info.error().Message().c_str());
            return;
        }
        benchmark::DoNotOptimize(info);
        millis.push_back(ThreadMillis() - start);
        state.PauseTiming();
        info = {};
        benchsupport::EndScene();
        state.ResumeTiming();
    }
    std::sort(millis.begin(), millis.end());
    if (!millis.empty()) {
        state.counters["median_ms"] = millis[millis.size() / 2];
        state.counters["max_ms"] = millis.back();
    }
}
BENCHMARK(BM_GenerateLevel)
    ->ArgsProduct({{1, 2}, {0, 1}, {8, 12, 16}})
    ->Args({3, 0, 6})
    ->Args({3, 1, 6})
    ->ArgNames({"type", "climate", "size"})
    ->Iterations(kLevels)
    ->Unit(benchmark::kMillisecond);

}  // namespace
