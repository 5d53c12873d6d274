#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "structure/mutation_odds.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

std::string Show(const MutationChoice& c) {
    return std::string(c.remove ? "R" : "-") + (c.add ? "A" : "-") + (c.replace ? "P" : "-") + (c.modify ? "M" : "-");
}

// The table decides as the chain of rescalings does for every u: at both
// sides of each interval start, at the chances themselves, for uniform draws
// and for doubles of any exponent below 1.
TEST(MutationOdds, TheTableDecidesAsTheRescalingsDo) {
    const std::vector<std::vector<double>> chanceSets{
        {0.05, 0.05, 0.01, 0.4}, {0.5, 0.5, 0.01, 0.4}, {0.3, 0.7, 0.999, 1e-9},
        {0, 1, 0.5, 0.25},       {-0.5, 1.5, 0.1, 0},   {1e-300, 0.5, 0.5, 1 - 0x1.0p-53},
    };
    for (const auto& c : chanceSets) {
        const MutationOdds odds(c[0], c[1], c[2], c[3]);
        std::vector<double> us{0, 0x1.0p-53, 1 - 0x1.0p-53, 0.5};
        for (double start : odds.Starts()) {
            if (start < 1) us.push_back(start);
            if (start > 0) us.push_back(std::nextafter(start, 0.0));
        }
        for (double chance : c) {
            if (chance < 0 || chance >= 1) continue;
            us.push_back(chance);
            if (chance > 0) us.push_back(std::nextafter(chance, 0.0));
        }
        zarn::rng::Generator g(11);
        for (int i = 0; i < 20000; ++i) us.push_back(g.Float64());
        for (int i = 0; i < 20000; ++i) us.push_back(std::bit_cast<double>(g.Uint64() % std::bit_cast<std::uint64_t>(1.0)));
        for (double u : us) {
            ASSERT_EQ(odds.Decide(u), odds.Rescale(u))
                << "u " << u << " chances " << c[0] << " " << c[1] << " " << c[2] << " " << c[3] << ": "
                << Show(odds.Decide(u)) << " vs " << Show(odds.Rescale(u));
        }
    }
}

// Each joint outcome's share of the draws is the product of its chances.
TEST(MutationOdds, EachJointOutcomeHasTheProductOfItsChances) {
    const double c[4] = {0.2, 0.5, 0.1, 0.4};
    const MutationOdds odds(c[0], c[1], c[2], c[3]);
    std::vector<double> starts{0};
    for (double s : odds.Starts()) starts.push_back(s);
    starts.push_back(1);
    for (int outcome = 0; outcome < 16; ++outcome) {
        double expected = 1;
        for (int e = 0; e < 4; ++e) expected *= (outcome >> (3 - e) & 1) ? 1 - c[e] : c[e];
        const double width = starts[static_cast<std::size_t>(outcome) + 1] - starts[static_cast<std::size_t>(outcome)];
        EXPECT_NEAR(width, expected, 1e-12) << "outcome " << outcome;
    }
}

}  // namespace
}  // namespace structure
