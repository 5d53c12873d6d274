// Hand-off cost of a short task: the engine's go() pool against starting a
// fresh std::thread for each task.
#include <benchmark/benchmark.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "zarn/go.h"

namespace {

void BM_GoHandOff(benchmark::State& state) {
    for (auto _ : state) {
        std::latch done(1);
        zarn::go([&] { done.count_down(); });
        done.wait();
    }
}
BENCHMARK(BM_GoHandOff);

void BM_ThreadStartJoin(benchmark::State& state) {
    for (auto _ : state) {
        std::thread t([] { benchmark::ClobberMemory(); });
        t.join();
    }
}
BENCHMARK(BM_ThreadStartJoin);

// A burst of tasks, as a dispatch to many handlers makes.
void BM_GoBurst(benchmark::State& state) {
    const auto tasks = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::latch done(tasks);
        for (int i = 0; i < tasks; ++i) zarn::go([&] { done.count_down(); });
        done.wait();
    }
}
BENCHMARK(BM_GoBurst)->Arg(16)->Arg(128);

void BM_ThreadBurst(benchmark::State& state) {
    const auto tasks = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<std::thread> threads;
        threads.reserve(static_cast<std::size_t>(tasks));
        for (int i = 0; i < tasks; ++i) threads.emplace_back([] { benchmark::ClobberMemory(); });
        for (auto& t : threads) t.join();
    }
}
BENCHMARK(BM_ThreadBurst)->Arg(16)->Arg(128);

}  // namespace
