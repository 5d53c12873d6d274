// Choosing a level's items: the genetic algorithm (210 candidates in three
// demes, up to 1000 generations) for each difficulty, with 3 required and
// 9 spots in all, as a middling level has them, then the same with the
// pickups made from the best list. Fitness 0 needs all eight kinds, which
// together are worth more than any difficulty's goal, so no run reaches its
// goal: each ends 300 generations after its last better list, or at 1000.
// (Real levels have 1 to 8 spots, mostly 2 or 3, and most of their runs
// end on a list as good as their size allows.) Budget: under 30 ms per
// level on one core.
//
// Peer: evaluating the candidates of 100 generations, inline as the
// library does, beside one task per candidate and generation handing its
// fitness back over a channel, received in member order.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench_scene.h"
#include "class/registries.h"
#include "packaged/game_bundle.h"
#include "structure/goody_assignment.h"
#include "structure/goody_pickups.h"
#include "tools/firearms/icons.h"
#include "ui/draw.h"
#include "zarn/audio/font.h"
#include "zarn/dlog/dlog.h"
#include "zarn/chan.h"
#include "zarn/fileutil/hooks.h"
#include "zarn/go.h"
#include "zarn/render/batchload.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/images.h"
#include "zarn/rng/rng.h"

namespace {

void BM_ChooseGoodies(benchmark::State& state) {
    const int difficulty = static_cast<int>(state.range(0));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        zarn::rng::Generator source(seed++);
        benchmark::DoNotOptimize(structure::ChooseGoodies(3, 9, difficulty, source));
    }
}
BENCHMARK(BM_ChooseGoodies)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

constexpr int kPeerGenerations = 100;

// The chooser's one test case, which its candidates ignore.
const brellix::pop::Cases kCase{{0}};

std::vector<brellix::pop::IndividualPtr> Candidates() {
    zarn::rng::Generator source(5);
    return structure::GeneratePopulation(structure::ChooserOptions(3, 9, 1), 210, source);
}

void BM_EvaluateInline(benchmark::State& state) {
    const auto members = Candidates();
    for (auto _ : state) {
        long sum = 0;
        for (int g = 0; g < kPeerGenerations; ++g) {
            for (const auto& m : members) sum += m->Fitness(kCase, kCase);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EvaluateInline)->Unit(benchmark::kMillisecond);

void BM_EvaluateTaskPerCandidate(benchmark::State& state) {
    const auto members = Candidates();
    for (auto _ : state) {
        long sum = 0;
        for (int g = 0; g < kPeerGenerations; ++g) {
            std::vector<std::shared_ptr<zarn::Chan<int>>> results;
            for (const auto& m : members) {
                auto ch = std::make_shared<zarn::Chan<int>>();
                results.push_back(ch);
                zarn::go([m, ch] { ch->Send(m->Fitness(kCase, kCase)); });
            }
            for (const auto& ch : results) sum += ch->Recv().value_or(0);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EvaluateTaskPerCandidate)->Unit(benchmark::kMillisecond);

// The pickups are live entities drawn on the world heap: a scene for them.
void Scene() {
    zarn::dlog::SetDebugLevel(static_cast<int>(zarn::dlog::LogLevel::None));
    zarn::fileutil::SetBindataFn([](const std::string& p) { return packaged::Asset(p); });
    zarn::fileutil::SetBindataDir([](const std::string& p) { return packaged::AssetDir(p); });
    if (!zarn::render::BatchLoad(zarn::render::ImageDir())) return;
    tools::firearms::InitFirearms();
    class_::SetSoundFonts(std::make_shared<const class_::SoundFontManager>(
        class_::SoundFontManager{{"game", std::make_shared<zarn::audio::Font>()}}));
    zarn::render::SetDrawStack({zarn::render::NewHeap(false), zarn::render::NewHeap(false),
                                zarn::render::NewHeap(false), zarn::render::NewHeap(true)});
}

void BM_GenerateGoodies(benchmark::State& state) {
    Scene();
    const int difficulty = static_cast<int>(state.range(0));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        zarn::rng::Generator source(seed++);
        benchmark::DoNotOptimize(structure::GenerateGoodies(3, 9, difficulty, source));
        state.PauseTiming();
        benchsupport::EndScene();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateGoodies)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
