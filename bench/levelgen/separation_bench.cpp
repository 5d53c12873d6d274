// Room-block separation of a level of 10, 20 and 40 blocks drawn from the
// room catalogue (chunks included), as level assembly asks for it: random
// pushes after the first level of a run. Beside it, the same blocks on the
// first level of a run (one row, no pushes): the floor of what separation
// costs without the pushes (the bottom-up pass, the chunks' own layouts and
// the flattening into rooms). Budget: a level's separation stays well under
// one 60 Hz frame (16.7 ms) at 40 blocks, as it runs on the loading screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstddef>
#include <vector>

#include "structure/catalogue.h"
#include "structure/separation.h"
#include "zarn/dlog/dlog.h"
#include "zarn/rng/rng.h"

namespace {

// Counts the coin tosses: one per push.
class CountingSource final : public zarn::rng::Source {
public:
    explicit CountingSource(std::uint64_t seed) : generator_(seed) {}
    double Float64() override { return generator_.Float64(); }
    std::int64_t Intn(std::int64_t n) override {
        ++draws;
        return generator_.Intn(n);
    }
    std::int64_t draws = 0;

private:
    zarn::rng::Generator generator_;
};

constexpr int levels = 32;

// `levels` block lists of `count` blocks each, of every request type that
// gives rooms.
std::vector<std::vector<structure::RoomBlock>> blockLists(int count) {
    zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::None));
    std::vector<int> types = {0, 1, 2, 4, 5, 6, 7, 8, 9};
    for (int t = 11; t <= 40; ++t) {
        if (t != 36) types.push_back(t);
    }
    std::vector<std::vector<structure::RoomBlock>> lists(levels);
    for (int level = 0; level < levels; ++level) {
        zarn::rng::Generator pick(static_cast<std::uint64_t>(count * 1000 + level));
        for (int i = 0; i < count; ++i) {
            const int type = types[static_cast<std::size_t>(pick.Intn(static_cast<std::int64_t>(types.size())))];
            lists[static_cast<std::size_t>(level)].push_back(structure::GetLevelChunks(type, 1, pick));
        }
    }
    return lists;
}

void Separate(benchmark::State& state, int difficulty) {
    const auto lists = blockLists(static_cast<int>(state.range(0)));
    std::int64_t pushes = 0;
    std::int64_t rooms = 0;
    std::size_t level = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<structure::RoomBlock> blocks = lists[level % levels];
        CountingSource source(level);
        state.ResumeTiming();
        const structure::SeparatedRooms result = structure::SeparateRoomBlocks(std::move(blocks), difficulty, source);
        benchmark::DoNotOptimize(result.width);
        pushes += source.draws;
        rooms += static_cast<std::int64_t>(result.rooms.size());
        ++level;
    }
    state.counters["pushes/level"] = benchmark::Counter(static_cast<double>(pushes) / static_cast<double>(level));
    state.counters["rooms/level"] = benchmark::Counter(static_cast<double>(rooms) / static_cast<double>(level));
}

}  // namespace

BENCHMARK_CAPTURE(Separate, random_pushes, 1)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Separate, one_row, 0)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
