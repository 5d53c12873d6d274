#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "brellix/brellix.h"
#include "brellix/pairing/random.h"
#include "brellix/selection/tournament.h"
#include "toy_individual.h"
#include "zarn/rng/rng.h"

namespace brellix {
namespace {

using testing::EvaluationLog;
using testing::Toy;

struct ToyRun {
    std::shared_ptr<EvaluationLog> log = std::make_shared<EvaluationLog>();
    pop::DemeGroup dg;
    pop::IndividualPtr best;
    int fitness = 0;
    int generations = 0;
};

// The item chooser's settings on the toy problem: 210 members in 3 demes,
// tournaments of 2 with a third of each deme as parents, random pairing,
// 2 to 4 elites and a migration in one generation of twenty.
ToyRun RunToy(std::uint64_t seed, int generations, double step, int goal = 0, int patience = 0) {
    zarn::rng::Generator source(seed);
    ToyRun run;
    std::vector<pop::IndividualPtr> members;
    for (int i = 0; i < 210; ++i) members.push_back(Toy::Random(source, run.log, step));
    run.dg = MakeDemes(3, members, {std::make_shared<selection::DeterministicTournament>(2, 3)},
                       {std::make_shared<pairing::Random>()}, {{0}}, {{0}}, 1, goal, intrange::NewLinear(2, 4), 0.05,
                       source);
    if (patience == 0) {
        run.best = SilentRunDemeGroup(run.dg, generations, source);
        run.fitness = run.dg.BestMember().fitness;
        run.generations = generations;
    } else {
        const RunResult result = RunDemeGroup(run.dg, generations, patience, source);
        run.best = result.best.member;
        run.fitness = result.best.fitness;
        run.generations = result.generations;
    }
    return run;
}

TEST(BrellixRun, ConvergesOnTheTarget) {
    const ToyRun early = RunToy(11, 1, 0.05);
    const ToyRun run = RunToy(11, 300, 0.05);
    ASSERT_NE(run.best, nullptr);
    const int start = static_cast<const Toy&>(*early.best).Distance();
    const int end = static_cast<const Toy&>(*run.best).Distance();
    EXPECT_GT(start, 500);
    // Within 0.05 of the target in distance.
    EXPECT_LT(end, 50) << "started at " << start;
}

TEST(BrellixRun, BestMemberIsTheBestIndividualEvaluated) {
    // Coarse mutations hit every non-elite member each generation, so the
    // members that stand after the last generation are not those that were
    // evaluated.
    for (std::uint64_t seed : {1, 2, 3, 4, 5}) {
        const ToyRun run = RunToy(seed, 40, 1.0);
        const pop::Best best = run.dg.BestMember();
        ASSERT_NE(best.member, nullptr);
        EXPECT_EQ(best.member, run.best);
        EXPECT_EQ(best.fitness, run.log->lowest.load()) << "seed " << seed;
        EXPECT_EQ(static_cast<const Toy&>(*best.member).Distance(), best.fitness) << "seed " << seed;
    }
}

TEST(BrellixRun, SameSeedSameResult) {
    const ToyRun a = RunToy(77, 60, 0.2);
    const ToyRun b = RunToy(77, 60, 0.2);
    const ToyRun c = RunToy(78, 60, 0.2);
    EXPECT_EQ(static_cast<const Toy&>(*a.best).Values(), static_cast<const Toy&>(*b.best).Values());
    EXPECT_EQ(a.log->count.load(), b.log->count.load());
    EXPECT_NE(static_cast<const Toy&>(*a.best).Values(), static_cast<const Toy&>(*c.best).Values());
}

TEST(BrellixRun, StopsAfterTheGenerationThatReachesTheGoal) {
    // No member comes within 0.001 of the target: all 25 generations run.
    const ToyRun unreachable = RunToy(5, 25, 0.2, 0);
    EXPECT_EQ(unreachable.log->count.load(), 25 * 210);
    // Every member is within 100 of the goal at once: one generation.
    const ToyRun reached = RunToy(5, 25, 0.2, 100000);
    EXPECT_EQ(reached.log->count.load(), 210);
}

TEST(BrellixRun, PatienceEndsARunThatManyGenerationsAfterItsLastBetterBest) {
    constexpr int kPatience = 15;
    for (std::uint64_t seed : {3, 4, 5}) {
        // Coarse steps: the toy soon stops finding better members.
        const ToyRun patient = RunToy(seed, 5000, 1.0, 0, kPatience);
        ASSERT_LT(patient.generations, 5000) << "seed " << seed;
        ASSERT_GT(patient.generations, kPatience + 1) << "seed " << seed;
        // The same draws as a run of that many generations, to its end.
        const ToyRun same = RunToy(seed, patient.generations, 1.0);
        EXPECT_EQ(static_cast<const Toy&>(*patient.best).Values(), static_cast<const Toy&>(*same.best).Values());
        EXPECT_EQ(patient.fitness, same.fitness);
        EXPECT_EQ(patient.log->count.load(), same.log->count.load());
        // Its best came kPatience generations before its end, not earlier.
        EXPECT_EQ(RunToy(seed, patient.generations - kPatience, 1.0).fitness, patient.fitness) << "seed " << seed;
        EXPECT_GT(RunToy(seed, patient.generations - kPatience - 1, 1.0).fitness, patient.fitness) << "seed " << seed;
    }
    // Without patience a run that keeps improving lasts all its generations.
    EXPECT_EQ(RunToy(3, 40, 0.05, 0, 0).generations, 40);
}

TEST(BrellixRun, MigrationKeepsDemeSizesAndMovesMembers) {
    zarn::rng::Generator source(9);
    std::vector<pop::IndividualPtr> members;
    for (int i = 0; i < 60; ++i) members.push_back(std::make_shared<testing::Tagged>(i, 5));
    // A goal every deme reaches leaves the members as they are, so only
    // the migrations change the demes.
    pop::DemeGroup dg = MakeDemes(3, members, {std::make_shared<selection::DeterministicTournament>(2, 3)},
                                  {std::make_shared<pairing::Random>()}, {{0}}, {{0}}, 1, 10,
                                  intrange::NewConstant(2), 1.5, source);
    for (int g = 0; g < 50; ++g) EXPECT_TRUE(dg.NextGeneration(source));
    std::multiset<int> tags;
    int moved = 0;
    for (const auto& deme : dg.Demes) {
        EXPECT_EQ(deme.Members.size(), 20u);
        EXPECT_EQ(deme.Size, 20);
        // Members of the first deme had tags 0 to 19, and so on; the demes
        // were shuffled too, so count members whose tag names another deme
        // than most of the deme's members.
        std::vector<int> from(3, 0);
        for (const auto& m : deme.Members) {
            tags.insert(testing::TagOf(m));
            ++from[static_cast<std::size_t>(testing::TagOf(m) / 20)];
        }
        moved += 20 - *std::max_element(from.begin(), from.end());
    }
    std::multiset<int> all;
    for (int i = 0; i < 60; ++i) all.insert(i);
    EXPECT_EQ(tags, all);
    EXPECT_GT(moved, 10);
}

}  // namespace
}  // namespace brellix
