// Generating a whole level, as the level scene does for an offer, for the
// largest level each offered type makes at difficulty 2 (level types 1 and
// 2 ask for 8 and 10 rooms, type 3 for its fixed four), in both climates,
// pictures already loaded. Budget: under 100 ms per level on one core.
// Between levels (untimed) the scene's bus, entities and collision tree
// are cleared, as a scene end does.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench_scene.h"
#include "level_scene.h"
#include "structure/level_info.h"
#include "zarn/dlog/dlog.h"
#include "zarn/rng/rng.h"

namespace {

constexpr int kDifficulty = 2;
// The largest room count the hub offers at difficulty 2: 2 + 0 + 6.
constexpr int kLargestOffer = 8;

void BM_GenerateLevel(benchmark::State& state) {
    static const bool ready = leveldump::PrepareLevelScene();
    if (!ready) {
        state.SkipWithError("no pictures");
        return;
    }
    zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::None));
    const int levelType = static_cast<int>(state.range(0));
    const int climate = static_cast<int>(state.range(1));
    const int size = levelType == 2 ? static_cast<int>(kLargestOffer * 1.2) : kLargestOffer;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        zarn::rng::Generator random(seed++);
        auto info = structure::GetLevelInfo(levelType, kDifficulty, size, climate, 0, random);
        if (!info) {
            state.SkipWithError(info.error().Message().c_str());
            return;
        }
        benchmark::DoNotOptimize(info);
        state.PauseTiming();
        benchsupport::EndScene();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateLevel)
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->ArgNames({"type", "climate"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
