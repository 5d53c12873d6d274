#include "zarn/seed.h"

#include <gtest/gtest.h>

#include <sstream>

#include "zarn/rng/rng.h"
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

}  // namespace
}  // namespace zarn
