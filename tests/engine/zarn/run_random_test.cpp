#include "zarn/run_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "zarn/rng/rng.h"

namespace zarn {
namespace {

constexpr int kScenes = 4;
constexpr int kDraws = 5;

// The first draws of each of kScenes scene generators of a run of `seed`.
// Between scene starts the shared source is reseeded and drawn from, and
// the previous scene's generator is drawn on: neither may move the next.
std::vector<std::vector<std::int64_t>> SceneDraws(std::uint64_t seed, std::uint64_t sharedSeed) {
    SeedRun(seed);
    std::vector<std::vector<std::int64_t>> draws;
    std::shared_ptr<rng::Source> previous;
    for (int scene = 0; scene < kScenes; ++scene) {
        rng::Seed(sharedSeed + static_cast<std::uint64_t>(scene));
        for (int i = 0; i < 3; ++i) rng::Float64();
        const std::shared_ptr<rng::Source> random = StartSceneRandom();
        EXPECT_EQ(SceneRandom(), random) << "scene " << scene;
        EXPECT_NE(random, previous) << "scene " << scene;
        if (previous) previous->Float64();
        auto& drawn = draws.emplace_back();
        for (int i = 0; i < kDraws; ++i) drawn.push_back(random->Intn(std::int64_t{1} << 62));
        previous = random;
    }
    return draws;
}

TEST(RunRandom, OneSeedGivesOneSequenceOfSceneGenerators) {
    const auto first = SceneDraws(7, 100);
    EXPECT_EQ(SceneDraws(7, 900), first);
    const auto other = SceneDraws(8, 100);
    for (int scene = 0; scene < kScenes; ++scene) {
        EXPECT_NE(other[static_cast<std::size_t>(scene)], first[static_cast<std::size_t>(scene)]) << scene;
    }
    // Scenes differ from each other too.
    EXPECT_NE(first[0], first[1]);
}

// SeedRun derives the generator that serves until the first scene start;
// each scene start then seeds its generator with the run generator's next
// word.
TEST(RunRandom, EachSceneIsSeededWithTheRunGeneratorsNextWord) {
    const auto draws = SceneDraws(31, 5);
    rng::Generator run(31);
    SeedRun(31);
    const auto beforeFirst = SceneRandom();
    EXPECT_EQ(beforeFirst->Float64(), rng::Generator(run.Uint64()).Float64());
    for (int scene = 0; scene < kScenes; ++scene) {
        rng::Generator expected(run.Uint64());
        for (int i = 0; i < kDraws; ++i) {
            EXPECT_EQ(draws[static_cast<std::size_t>(scene)][static_cast<std::size_t>(i)],
                      expected.Intn(std::int64_t{1} << 62))
                << "scene " << scene << " draw " << i;
        }
    }
}

// Tasks of a scene draw from its generator at once while the scene loop
// starts the next scenes: between them they get exactly their scene's
// sequence, and the starts derive the same generators as they would alone.
TEST(RunRandom, TasksShareTheirScenesGeneratorWhileTheNextScenesStart) {
    SeedRun(12);
    rng::Generator run(12);
    run.Uint64();
    const std::uint64_t sceneSeed = run.Uint64();
    const auto scene = StartSceneRandom();
    constexpr int kThreads = 4;
    constexpr int kEach = 2000;
    std::vector<std::vector<double>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&drawn, scene, t] {
            for (int i = 0; i < kEach; ++i) drawn[static_cast<std::size_t>(t)].push_back(scene->Float64());
        });
    }
    std::vector<std::shared_ptr<rng::Source>> started;
    for (int i = 0; i < kScenes; ++i) {
        started.push_back(StartSceneRandom());
        EXPECT_EQ(SceneRandom(), started.back());
    }
    for (auto& t : threads) t.join();

    std::vector<double> all;
    for (const auto& list : drawn) all.insert(all.end(), list.begin(), list.end());
    std::vector<double> expected;
    rng::Generator same(sceneSeed);
    for (int i = 0; i < kThreads * kEach; ++i) expected.push_back(same.Float64());
    std::sort(all.begin(), all.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    for (const auto& random : started) EXPECT_EQ(random->Float64(), rng::Generator(run.Uint64()).Float64());
}

}  // namespace
}  // namespace zarn
