#include "zarn/rng/mt64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace zarn::rng {
namespace {

// Word for word the standard library's engine, across many refills, for
// seeds at the edges and in between, and after reseeding.
TEST(Mt64, GivesTheStandardEnginesWords) {
    for (std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5489}, std::uint64_t{42},
                               std::uint64_t{0x8000000000000000}, ~std::uint64_t{0}, std::uint64_t{0x9e3779b97f4a7c15}}) {
        Mt64 ours(seed);
        std::mt19937_64 theirs(seed);
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(ours(), theirs()) << "seed " << seed << " word " << i;
        ours.Seed(seed + 1);
        theirs.seed(seed + 1);
        for (int i = 0; i < 700; ++i) ASSERT_EQ(ours(), theirs()) << "reseeded " << seed + 1 << " word " << i;
    }
}

// The standard's own check: the 10000th word of the default seed.
TEST(Mt64, TenThousandthWordOfTheDefaultSeed) {
    Mt64 g;
    for (int i = 1; i < 10000; ++i) g();
    EXPECT_EQ(g(), 9981545732273789042u);
}

}  // namespace
}  // namespace zarn::rng
