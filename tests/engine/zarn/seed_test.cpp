#include "zarn/seed.h"

#include <gtest/gtest.h>

#include <sstream>

#include "zarn/rng/rng.h"
#include "zarn/run_random.h"
#include "zarn/state.h"

namespace zarn {
namespace {

class SeedRNGTest : public ::testing::Test {
protected:
    void SetUp() override { currentSeed = 0; }
    void TearDown() override { currentSeed = 0; }
};

TEST_F(SeedRNGTest, AGivenSeedIsAnnouncedAndWinsOverTheClock) {
    std::ostringstream out;
    SeedRNG(42, out);
    EXPECT_EQ(out.str(), "\n~~~~~~~~~~~~~~~\nZarn Seed: 42\n\n~~~~~~~~~~~~~~~\n");
    EXPECT_EQ(currentSeed.load(), 42);
    rng::Generator same(42);
    EXPECT_EQ(rng::Float64(), same.Float64());

    std::ostringstream again;
    SeedRNG(0, again);  // as Init does after the game chose a seed
    EXPECT_EQ(again.str(), "Zarn Seed was already set to : 42\n");
    EXPECT_EQ(rng::Float64(), same.Float64());  // not re-seeded: the sequence goes on

    std::ostringstream other;
    SeedRNG(7, other);
    EXPECT_EQ(currentSeed.load(), 7);
    EXPECT_EQ(rng::Float64(), rng::Generator(7).Float64());
}

TEST_F(SeedRNGTest, TheClockSeedsWhenNoSeedWasGiven) {
    std::ostringstream out;
    SeedRNG(0, out);
    EXPECT_EQ(currentSeed.load(), 0);
    const std::string text = out.str();
    ASSERT_TRUE(text.starts_with("\n~~~~~~~~~~~~~~~\nZarn Seed: ")) << text;
    const long long seed = std::stoll(text.substr(text.find(": ") + 2));
    EXPECT_GT(seed, 1'600'000'000'000'000'000LL);  // nanoseconds since 1970, after 2020
}

// The run starts from the seed the banner shows, the clock's included, so
// the banner replays the run: its scenes get the generators SeedRun gives
// them for that seed. A call that keeps the seed in force keeps the run.
TEST_F(SeedRNGTest, TheRunStartsFromTheAnnouncedSeed) {
    for (const std::int64_t given : {std::int64_t{42}, std::int64_t{0}}) {
        currentSeed = 0;
        std::ostringstream out;
        SeedRNG(given, out);
        const std::string text = out.str();
        const auto announced = static_cast<std::uint64_t>(std::stoll(text.substr(text.find(": ") + 2)));
        const double first = StartSceneRandom()->Float64();
        const double second = StartSceneRandom()->Float64();
        SeedRun(announced);
        EXPECT_EQ(StartSceneRandom()->Float64(), first) << "seed " << given;
        EXPECT_EQ(StartSceneRandom()->Float64(), second) << "seed " << given;
    }

    std::ostringstream out;
    SeedRNG(9, out);
    StartSceneRandom();
    std::ostringstream kept;
    SeedRNG(0, kept);  // as Init does after the game chose a seed
    EXPECT_EQ(kept.str(), "Zarn Seed was already set to : 9\n");
    // The second scene's generator, as if nothing had been called between.
    rng::Generator run(9);
    run.Uint64();
    run.Uint64();
    EXPECT_EQ(StartSceneRandom()->Float64(), rng::Generator(run.Uint64()).Float64());
}

}  // namespace
}  // namespace zarn
