/*
 * Drives the genetic library's pieces one at a time with scripted random sources, so each draw,
 * and so each outcome, can be traced by hand. The pieces covered are sampling, tournaments,
 * pairing, point crossover into fresh and reused children, fitness bookkeeping, elites and
 * weights, the order of one generation, child recycling, deme splits and shared F vectors. Tagged
 * members carry their index as a tag, and crossing them gives tag −1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "brellix/brellix.h"
#include "brellix/cross/point.h"
#include "brellix/env/f.h"
#include "brellix/pairing/random.h"
#include "brellix/selection/tournament.h"
#include "support/scripted_source.h"
#include "toy_individual.h"

namespace brellix {
namespace {

using testing::Tagged;
using testing::TagOf;
using zarn::testsupport::ScriptedSource;

// Member i gets tag i and fitness fitnesses[i]; the one test case, {0} in and {0} expected, is all
// that Fitness receives here.
pop::Population Tags(const std::vector<int>& fitnesses) {
    pop::Population p;
    for (std::size_t i = 0; i < fitnesses.size(); ++i) {
        p.Members.push_back(std::make_shared<Tagged>(static_cast<int>(i), fitnesses[i]));
    }
    p.Size = static_cast<int>(fitnesses.size());
    p.FitnessTests = 1;
    p.TestInputs = {{0}};
    p.TestExpected = {{0}};
    return p;
}

TEST(BrellixSample, APartialShuffleInDrawOrder) {
    // Place 3, then place 1 + 2 = 3, which now holds 0, then place 2 + 2.
    ScriptedSource source({}, {3, 2, 2});
    EXPECT_EQ(selection::Sample(3, 5, source), (std::vector<int>{3, 0, 4}));
    zarn::rng::Generator g(4);
    for (int round = 0; round < 200; ++round) {
        const std::vector<int> s = selection::Sample(4, 6, g);
        EXPECT_EQ(std::set<int>(s.begin(), s.end()).size(), 4u);
        for (int v : s) EXPECT_TRUE(v >= 0 && v < 6);
    }
}

TEST(BrellixTournament, LowestWinsAndTheLastDrawnAmongEquals) {
    pop::Population p = Tags({7, 3, 3, 9, 1, 3});
    p.Fitnesses = {7, 3, 3, 9, 1, 3};
    // Tournaments of 2; the result keeps the population's length of 6 but fills only the first 6 /
    // 3 = 2 slots and leaves the rest null.
    const selection::DeterministicTournament t(2, 3);
    // Two tournaments: {1, 2} both 3 -> 2 (drawn last); {4, 0} -> 4.
    ScriptedSource source({}, {1, 1, 4, 0});
    const auto next = t.Select(p, source);
    ASSERT_EQ(next.size(), 6u);
    EXPECT_EQ(TagOf(next[0]), 2);
    EXPECT_EQ(TagOf(next[1]), 4);
    for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(next[i], nullptr);
}

TEST(BrellixPairing, RandomPairsNeverAMemberWithItselfUnlessAlone) {
    pop::Population p = Tags({1, 1, 1, 1, 1});
    const pairing::Random r;
    ScriptedSource alone({}, {0});
    // The number of pairs is members minus parents, 5 − 1 = 4 here, and with a single parent every
    // pair is {0, 0}.
    EXPECT_EQ(r.Pair(p, 1, alone), (std::vector<std::pair<int, int>>(4, {0, 0})));
    ScriptedSource same({}, {2, 2, 0, 1});
    // With 3 parents there are 5 − 3 = 2 pairs; the second draw of 2 repeats the first and is
    // drawn again as 0, giving {2, 0}, then {0, 1}.
    EXPECT_EQ(r.Pair(p, 3, same), (std::vector<std::pair<int, int>>{{2, 0}, {0, 1}}));
}

TEST(BrellixCrossover, PointCrossoverCutsInEachSlice) {
    ScriptedSource half({0.5});
    const std::vector<std::string> a{"a0", "a1", "a2"};
    const std::vector<std::string> b{"b0", "b1", "b2", "b3", "b4"};
    // The draw of 0.5 cuts at 0.5 × 3, the shorter length, rounded up to 2 in either order; the
    // child takes the first parent before the cut and the second after it, so its length is the
    // second parent's.
    EXPECT_EQ(cross::PointCrossover(a, b, 1, half), (std::vector<std::string>{"a0", "a1", "b2", "b3", "b4"}));
    EXPECT_EQ(cross::PointCrossover(b, a, 1, half), (std::vector<std::string>{"b0", "b1", "a2"}));
    // Two points at 0.25 and 0.75 of 3: ends 1 and 3.
    EXPECT_EQ(cross::PointCrossover(a, b, 2, half), (std::vector<std::string>{"a0", "b1", "b2"}));
}

// A reused child, longer or shorter than the new one, ends as the fresh
// child would, for one and two points at many cuts.
TEST(BrellixCrossover, AReusedChildIsTheFreshChild) {
    const std::vector<std::string> a{"a0", "a1", "a2", "a3"};
    const std::vector<std::string> b{"b0", "b1", "b2", "b3", "b4", "b5"};
    // Both generators start from seed 3 and stay in step only while PointCrossoverInto draws
    // exactly as often as PointCrossover, so each iteration also checks the number of draws.
    zarn::rng::Generator fresh(3);
    zarn::rng::Generator reusing(3);
    for (int i = 0; i < 200; ++i) {
        const int points = 1 + i % 2;
        std::vector<std::string> child(static_cast<std::size_t>(i % 9), "old");
        cross::PointCrossoverInto(a, b, points, reusing, child);
        ASSERT_EQ(child, cross::PointCrossover(a, b, points, fresh)) << "draw " << i;
    }
}

TEST(BrellixCrossover, CutIndicesRoundUpAsCeilDoes) {
    // Cases at the edges of rounding: exact integers, the doubles just above 1 and just below 3, a
    // half just under 2^52, and 2^53, where the spacing between doubles reaches 2.
    for (double x : {0.0, 0.25, 1.0, 1.0000000000000002, 2.9999999999999996, 3.5, 4503599627370495.5, 9007199254740992.0}) {
        EXPECT_EQ(cross::ceilOf(x), static_cast<std::size_t>(std::ceil(x))) << x;
    }
}

TEST(BrellixPopulation, EqualFitnessesGiveTheFirstMember) {
    pop::Population p = Tags({4, 4, 4});
    ScriptedSource source({0.5});
    p.GenerateFitness(source);
    EXPECT_EQ(p.LowFitness, 4);
    EXPECT_EQ(p.MaxFitness, 4);
    const pop::Best best = p.BestMember();
    EXPECT_EQ(TagOf(best.member), 0);
    EXPECT_EQ(best.fitness, 4);
}

TEST(BrellixPopulation, NegativeFitnessCountsAsTheWorst) {
    pop::Population p = Tags({5, -3, 8});
    ScriptedSource source({0.5});
    p.GenerateFitness(source);
    // A negative fitness is stored as WorstFitness, so it ranks highest and the lowest left is 5.
    EXPECT_EQ(p.Fitnesses, (std::vector<int>{5, pop::WorstFitness, 8}));
    EXPECT_EQ(p.LowFitness, 5);
    EXPECT_EQ(p.MaxFitness, pop::WorstFitness);
}

TEST(BrellixPopulation, ElitesAndWeights) {
    pop::Population p = Tags({6, 2, 9, 2, 4});
    p.Elites = 3;
    ScriptedSource source({0.5});
    p.GenerateFitness(source);
    const auto elites = p.GetElites();
    ASSERT_EQ(elites.size(), 3u);
    EXPECT_EQ(TagOf(elites[0]), 1);
    EXPECT_EQ(TagOf(elites[1]), 3);
    EXPECT_EQ(TagOf(elites[2]), 4);
    const auto [weights, sums] = p.Weights(1);
    // Each weight here is 9 − fitness + 1, 9 being the highest fitness: 9 − 6 + 1 = 4 and 9 − 9 +
    // 1 = 1; sums holds the running totals up to 27.
    EXPECT_EQ(weights, (std::vector<double>{4, 8, 1, 8, 6}));
    EXPECT_EQ(sums, (std::vector<double>{4, 12, 13, 21, 27}));
}

TEST(BrellixPopulation, AGenerationPutsElitesParentsThenChildren) {
    pop::Population p = Tags({5, 1, 8, 3, 9, 7});
    p.Selection = std::make_shared<selection::DeterministicTournament>(2, 3);
    p.Pairing = std::make_shared<pairing::Random>();
    p.Elites = 1;
    p.GoalFitness = 0;
    // Tournaments {0, 2} -> 0 and {4, 5} -> 5; then three pairs.
    ScriptedSource source({0.5}, {0, 1, 4, 4, 0, 1, 1, 2, 2, 0});
    // The best fitness, 1, misses the goal of 0, so NextGeneration reports false.
    EXPECT_FALSE(p.NextGeneration(source));
    ASSERT_EQ(p.Members.size(), 6u);
    // The elite (tag 1) first, the first parent moved behind the parents.
    EXPECT_EQ(TagOf(p.Members[0]), 1);
    EXPECT_EQ(TagOf(p.Members[1]), 5);
    EXPECT_EQ(TagOf(p.Members[2]), 0);
    // One elite and two parents leave 6 − 3 = 3 slots, each filled by a child from crossing, so
    // tag −1.
    for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(TagOf(p.Members[i]), -1) << i;
}

// A member whose children count those made without a spare to make them
// in; mutation draws a new fitness, so tournaments pick some members more
// than once and others never.
class Recycled final : public pop::Individual {
public:
    Recycled(int fitness, std::shared_ptr<int> fresh) : fitness_(fitness), fresh_(std::move(fresh)) {}

    bool CanCrossover(const pop::Individual&) const override { return true; }
    pop::IndividualPtr Crossover(const pop::Individual&, zarn::rng::Source&) const override {
        ++*fresh_;
        return std::make_shared<Recycled>(fitness_, fresh_);
    }
    pop::IndividualPtr CrossoverInto(const pop::Individual& other, pop::IndividualPtr spare,
                                     zarn::rng::Source& source) const override {
        // The spare is reused only when the caller holds the sole reference to it; otherwise a
        // fresh child is made and counted in fresh_.
        if (!spare || spare.use_count() != 1) return Crossover(other, source);
        static_cast<Recycled&>(*spare).fitness_ = fitness_;
        return spare;
    }
    int Fitness(const pop::Cases&, const pop::Cases&) const override { return fitness_; }
    void Mutate(zarn::rng::Source& source) override { fitness_ = static_cast<int>(source.Intn(1000)); }
    void Print() const override {}
    pop::IndividualPtr Clone() const override { return std::make_shared<Recycled>(fitness_, fresh_); }

private:
    int fitness_;
    std::shared_ptr<int> fresh_;
};

TEST(BrellixPopulation, OnceUnderWayEveryChildIsMadeInADroppedMember) {
    const auto fresh = std::make_shared<int>(0);
    zarn::rng::Generator source(12);
    std::vector<pop::IndividualPtr> members;
    for (int i = 0; i < 210; ++i) {
        members.push_back(std::make_shared<Recycled>(static_cast<int>(source.Intn(1000)), fresh));
    }
    // A goal of −1 lies below every fitness from 0 to 999, so no deme ever reaches it.
    pop::DemeGroup dg = MakeDemes(3, members, {std::make_shared<selection::DeterministicTournament>(2, 3)},
                                  {std::make_shared<pairing::Random>()}, {{0}}, {{0}}, 1, -1,
                                  intrange::NewLinear(2, 4), 0.05, source);
    // Drops the test's own references; while this vector held each member, no spare could have a
    // use count of 1 and every child would be fresh.
    members.clear();
    // Three generations run before fresh is reset, so only the following 200 are checked.
    for (int g = 0; g < 3; ++g) dg.NextGeneration(source);
    *fresh = 0;
    int repeated = 0;
    for (int g = 0; g < 200; ++g) {
        dg.NextGeneration(source);
        for (const auto& deme : dg.Demes) {
            repeated += static_cast<int>(deme.Members.size() -
                                         std::set<pop::IndividualPtr>(deme.Members.begin(), deme.Members.end()).size());
        }
    }
    // Members held at several places are dropped too, and make children.
    EXPECT_GT(repeated, 0);
    EXPECT_EQ(*fresh, 0);
}

TEST(BrellixDemes, MembersSplitEvenlyAndLeftoversStayOut) {
    for (int count : {210, 211}) {
        std::vector<pop::IndividualPtr> members;
        for (int i = 0; i < count; ++i) members.push_back(std::make_shared<Tagged>(i, 1));
        zarn::rng::Generator source(3);
        const pop::DemeGroup dg = MakeDemes(3, members, {std::make_shared<selection::DeterministicTournament>(2, 3)},
                                            {std::make_shared<pairing::Random>()}, {{0}}, {{0}}, 1, 0,
                                            intrange::NewLinear(2, 4), 0.05, source);
        ASSERT_EQ(dg.Demes.size(), 3u);
        for (std::size_t d = 0; d < 3; ++d) {
            // Three demes of 210 / 3 = 70; with 211 members the leftover joins none.
            EXPECT_EQ(dg.Demes[d].Size, 70);
            ASSERT_EQ(dg.Demes[d].Members.size(), 70u);
            EXPECT_EQ(TagOf(dg.Demes[d].Members.front()), static_cast<int>(70 * d));
            EXPECT_TRUE(dg.Demes[d].Elites >= 2 && dg.Demes[d].Elites <= 4);
        }
    }
    zarn::rng::Generator source(3);
    EXPECT_TRUE(MakeDemes(0, {}, {}, {}, {}, {}, 1, 0, nullptr, 0, source).Demes.empty());
}

TEST(BrellixEnv, VectorsShareTheirCellsAndPrint) {
    env::F a = env::NewF(3, 1.5);
    // Copying an F shares its cells, so writing through b changes a; only Clone makes cells of its
    // own.
    env::F b = a;
    b[1] = 123456.7;
    EXPECT_EQ(a[1], 123456.7);
    EXPECT_EQ(a.String(), "[1.5 1.2346e+05 1.5 ]");
    env::F c = a.Clone();
    c[0] = 2;
    EXPECT_EQ(a[0], 1.5);
    ScriptedSource source({0.25, 0.5, 0.75});
    // Each cell becomes low + draw × (high − low): 0.25 × 8 = 2, 0.5 × 8 = 4 and 0.75 × 8 = 6,
    // seen through b, which shares a's cells.
    a.Randomize(env::NewF(3, 0), env::NewF(3, 8), source);
    EXPECT_EQ(b.String(), "[2 4 6 ]");
}

}  // namespace
}  // namespace brellix
