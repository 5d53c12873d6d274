/*
 * Tests rounding and the weighted-choice helpers. A ScriptedSource hands out fixed uniform draws
 * so exact picks can be forced, and seeded rng::Generator runs are passed through Shares to check
 * long-run frequencies. WarnCount captures warning-level log lines so the empty and all-zero cases
 * can be checked for their single warning. WarnCount restores the writer and the level when it is
 * destroyed, so its scope decides which calls are counted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/scripted_source.h"
#include "zarn/alg/choose.h"
#include "zarn/alg/round.h"
#include "zarn/alg/stwheap.h"
#include "zarn/dlog/dlog.h"
#include "zarn/rng/rng.h"

namespace zarn::alg {
namespace {

using testsupport::ScriptedSource;

// While alive, lowers the log level to Warn and collects each console line; the destructor clears
// the writer and puts the level back to Error.
class WarnCount {
public:
    WarnCount() {
        dlog::SetDebugLevel(static_cast<int>(dlog::LogLevel::Warn));
        // The lambda holds this, which is why the destructor must clear the writer before the
        // vector goes away.
        dlog::SetConsoleWriter([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~WarnCount() {
        dlog::SetConsoleWriter({});
        dlog::SetDebugLevel(static_cast<int>(dlog::LogLevel::Error));
    }
    std::vector<std::string> lines;
};

// Share of draws that gave each index.
std::vector<double> Shares(int n, int draws, const std::function<int()>& draw) {
    std::vector<double> share(static_cast<std::size_t>(n));
    // Each draw adds 1/draws, so the shares sum to 1. at() throws on an index outside 0..n-1, such
    // as -1, which fails the test instead of writing out of bounds.
    for (int i = 0; i < draws; ++i) share.at(static_cast<std::size_t>(draw())) += 1.0 / draws;
    return share;
}

// Halves round away from zero (2.5 to 3, -0.5 to -1), values past the int range saturate to its
// limits, and NaN gives 0.
TEST(RoundF64, HalfAwayFromZero) {
    struct Case {
        double in;
        int out;
    };
    const std::vector<Case> cases = {
        {2.5, 3},   {-2.5, -3}, {-2.4, -2}, {0.49, 0},  {-0.5, -1}, {7, 7},
        {1e300, std::numeric_limits<int>::max()},   {-1e300, std::numeric_limits<int>::min()},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundF64(c.in), c.out) << c.in;
}

// With all weights 1 and every item wanted, the result is 2, 1, 0 from the back; more than the
// length is an error, zero gives empty and a negative count fails.
TEST(WeightedChoose, FillsFromTheBackAndRefusesTooMany) {
    ScriptedSource never({0.99});
    const std::vector<double> three = {1, 1, 1};
    EXPECT_EQ(WeightedChoose(three, 3, never).value(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(never.drawn(), 0u);  // odds of 1 need no draw

    const std::vector<double> two = {1, 1};
    const auto tooMany = WeightedChoose(two, 3, never);
    ASSERT_FALSE(tooMany.has_value());
    EXPECT_EQ(tooMany.error().Message(), "Tried to choose too many items from a slice");

    EXPECT_TRUE(WeightedChoose(two, 0, never).value().empty());
    EXPECT_FALSE(WeightedChoose(two, -1, never).has_value());
    EXPECT_TRUE(WeightedChoose({}, 0, never).value().empty());
}

TEST(WeightedChoose, TakesEachIndexAtToChooseOverRemaining) {
    // remaining = [2, 1.5, 1, 0.5]: choosing one takes index 0 when u < 1/2,
    // index 1 when then u < 1/1.5; index 2 is then certain.
    const std::vector<double> halves = {0.5, 0.5, 0.5, 0.5};
    ScriptedSource first({0.49});
    EXPECT_EQ(WeightedChoose(halves, 1, first).value(), (std::vector<int>{0}));
    // 0.5 is not below 1/2, so index 0 is passed over; 0.66 is below 1/1.5 (about 0.667), so index
    // 1 is taken.
    ScriptedSource second({0.5, 0.66});
    EXPECT_EQ(WeightedChoose(halves, 1, second).value(), (std::vector<int>{1}));
    // 0.67 is not below 1/1.5, so index 1 is passed over; index 2 has odds 0.5/1, so it is taken
    // without another draw.
    ScriptedSource third({0.5, 0.67});
    EXPECT_EQ(WeightedChoose(halves, 1, third).value(), (std::vector<int>{2}));

    rng::Generator g(11);
    const auto share = Shares(4, 20000, [&] { return WeightedChoose(halves, 1, g).value()[0]; });
    EXPECT_NEAR(share[0], 0.5, 0.02);
    // Index 1 gets the remaining half times 2/3, which is 1/3; index 2 gets the last 1/6. Index 3
    // is never reached because index 2 is certain.
    EXPECT_NEAR(share[1], 0.5 * 2.0 / 3, 0.02);
    EXPECT_NEAR(share[2], 0.5 / 3, 0.02);
    EXPECT_EQ(share[3], 0);

    // Several at once stay distinct, newest first.
    for (int i = 0; i < 200; ++i) {
        const auto picks = WeightedChoose(halves, 2, g).value();
        ASSERT_EQ(picks.size(), 2u);
        // The strict comparison also proves the two picks differ.
        EXPECT_GT(picks[0], picks[1]);
    }
}

// Lengths 1 through 33 cover both odd and even counts for the bisection.
TEST(CumWeightedChooseOne, BisectionFindsTheIntervalForEveryLength) {
    // Unit weights: r = k + 0.5 lies inside index n - 1 - k's interval.
    for (int n = 1; n <= 33; ++n) {
        const std::vector<double> remaining = RemainingSums(std::vector<double>(static_cast<std::size_t>(n), 1.0));
        for (int k = 0; k < n; ++k) {
            // Example: n = 4, k = 1 gives u = 0.375 and r = 1.5. With remaining sums 4, 3, 2, 1,
            // index 3 covers [0,1) and index 2 covers [1,2), so the answer is 2.
            ScriptedSource at({(k + 0.5) / n});
            EXPECT_EQ(CumWeightedChooseOne(remaining, at), n - 1 - k) << "n=" << n << " k=" << k;
        }
    }
}

TEST(CumWeightedChooseOne, DrawsInProportionToWeights) {
    ScriptedSource any({0.7});
    // A single weight returns 0 whatever the draw.
    EXPECT_EQ(CumWeightedChooseOne(std::vector<double>{1.0}, any), 0);

    const std::vector<double> remaining = RemainingSums(std::vector<double>{1, 2, 3, 4});
    // RemainingSums gives suffix sums: 10 = 1+2+3+4, 9 = 2+3+4, 7 = 3+4, 4.
    EXPECT_EQ(remaining, (std::vector<double>{10, 9, 7, 4}));
    rng::Generator g(3);
    const auto share = Shares(4, 20000, [&] { return CumWeightedChooseOne(remaining, g); });
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(share[static_cast<std::size_t>(i)], (i + 1) / 10.0, 0.015);

    WarnCount warns;
    // Empty sums give -1 and exactly one warning.
    EXPECT_EQ(CumWeightedChooseOne({}, g), -1);
    EXPECT_EQ(warns.lines.size(), 1u);
}

TEST(ChooseX, NeverReturnsAZeroWeight) {
    // u = 0 lands on the trailing zero weight and is drawn again.
    ScriptedSource source({0.0, 0.3});
    const std::vector<double> zeroLast = {5, 0};
    EXPECT_EQ(ChooseX(zeroLast, 2, source), (std::vector<int>{0, 0}));
    // Each of the two picks used two draws: the 0.0 that landed on the zero weight, then 0.3.
    EXPECT_EQ(source.drawn(), 4u);

    rng::Generator g(9);
    const std::vector<double> zeroFirst = {0, 5};
    EXPECT_EQ(ChooseX(zeroFirst, 4, g), (std::vector<int>{1, 1, 1, 1}));

    const std::vector<double> mixed = {0, 1, 0, 3, 0};
    const auto picks = ChooseX(mixed, 4000, g);
    ASSERT_EQ(picks.size(), 4000u);
    const auto threes = std::count(picks.begin(), picks.end(), 3);
    EXPECT_EQ(std::count(picks.begin(), picks.end(), 1) + threes, 4000);
    // Index 3 should come up 3/(1+3) = 0.75 of the time; the zero weights never come up.
    EXPECT_NEAR(threes / 4000.0, 0.75, 0.03);
}

TEST(ChooseX, AllZeroWeightsWarnInsteadOfSpinning) {
    WarnCount warns;
    rng::Generator g(1);
    const std::vector<double> zeros = {0, 0, 0};
    EXPECT_TRUE(ChooseX(zeros, 3, g).empty());
    EXPECT_TRUE(ChooseX({}, 3, g).empty());
    // The all-zero weights and the empty weights each return empty with one warning, rather than
    // drawing forever.
    EXPECT_EQ(warns.lines.size(), 2u);
    EXPECT_TRUE(ChooseX(zeros, 0, g).empty());
}

// Weight 0 is never picked, so after 0 and 2 the third pick finds nothing left and gives -1 with
// one stwHeap warning.
TEST(UniqueChooseX, UsesEachPositiveWeightOnceThenGivesMinusOne) {
    WarnCount warns;
    rng::Generator g(4);
    const std::vector<double> weights = {1, 0, 2};
    const auto picks = UniqueChooseX(weights, 3, g);
    ASSERT_EQ(picks.size(), 3u);
    EXPECT_THAT(std::vector<int>(picks.begin(), picks.begin() + 2), testing::UnorderedElementsAre(0, 2));
    EXPECT_EQ(picks[2], -1);
    ASSERT_EQ(warns.lines.size(), 1u);
    EXPECT_THAT(warns.lines[0], testing::HasSubstr("[Pop on stwHeap with no remaining elements]"));

    const std::vector<double> ten = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
    for (int round = 0; round < 50; ++round) {
        const auto all = UniqueChooseX(ten, 10, g);
        EXPECT_EQ(std::set<int>(all.begin(), all.end()).size(), 10u);
    }
    // With no weights, every requested pick is -1.
    EXPECT_EQ(UniqueChooseX({}, 2, g), (std::vector<int>{-1, -1}));
}

// bh is 1-based, with slot 0 unused as 0. weightsBelow[i] = bh[i] + weightsBelow[2i] +
// weightsBelow[2i+1]; for example slot 1 = 1 + 6 + 3 = 10 and slot 2 = 2 + 4 = 6.
TEST(StwHeap, SumsBelowEachSlotAndFirstPopFollowsTheWeights) {
    const std::vector<double> weights = {1, 2, 3, 4};
    const stwHeap heap = newSTWHeap(weights);
    EXPECT_EQ(heap.bh, (std::vector<double>{0, 1, 2, 3, 4}));
    EXPECT_EQ(heap.weightsBelow, (std::vector<double>{0, 10, 6, 3, 4}));

    rng::Generator g(8);
    const auto share = Shares(4, 20000, [&] {
        // Each draw pops from a fresh copy, so every sample is a first pop.
        stwHeap h = heap;
        return h.Pop(g);
    });
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(share[static_cast<std::size_t>(i)], (i + 1) / 10.0, 0.015);

    // Popping zeroes the slot and takes its weight off every ancestor.
    stwHeap h = heap;
    ScriptedSource last({0.95});  // r = 9.5: past 1, 2 (with 4 below) and into slot 3
    // Slot 3 holds index 2, because indices sit one slot past their position.
    EXPECT_EQ(h.Pop(last), 2);
    EXPECT_EQ(h.bh, (std::vector<double>{0, 1, 2, 0, 4}));
    // Slot 1 drops from 10 to 7. Slot 2 keeps 6 because slot 3 is not below it.
    EXPECT_EQ(h.weightsBelow, (std::vector<double>{0, 7, 6, 0, 4}));
}

TEST(CumWeightedFromMap, KeysComeInProportionWhateverTheOrder) {
    const std::map<int, double> rooms = {{19, 1.0}, {17, 0.3}, {15, 0.3}};
    rng::Generator g(21);
    int nineteen = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const int key = CumWeightedFromMap(rooms, g);
        ASSERT_TRUE(key == 19 || key == 17 || key == 15);
        nineteen += key == 19;
    }
    // Key 19 should appear 1.0/(1.0+0.3+0.3) = 1/1.6 = 0.625 of the time.
    EXPECT_NEAR(static_cast<double>(nineteen) / kDraws, 1.0 / 1.6, 0.015);

    // One seed, one key sequence.
    rng::Generator a(5), b(5);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(CumWeightedFromMap(rooms, a), CumWeightedFromMap(rooms, b));

    WarnCount warns;
    // An empty map gives -1 and exactly one warning.
    EXPECT_EQ(CumWeightedFromMap({}, g), -1);
    EXPECT_EQ(warns.lines.size(), 1u);
}

}  // namespace
}  // namespace zarn::alg
