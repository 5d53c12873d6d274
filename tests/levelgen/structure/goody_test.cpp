/*
 * Tests what goodies are worth and the search that chooses a list of them. Rate gives each goody's
 * value: fixed for most kinds, and taken from the built weapon for firearms. GoodyFitness scores a
 * GoodyAssignment by how far its total is from the difficulty's goal, and it rewards variety;
 * lower is better, and LeastGoodyFitness is the best score a list can reach. ChooseGoodies
 * searches for a list within a count range. Crossover, cloning, mutation and reuse of a spare are
 * checked for list sizes, for which parameters they share, and for how many random numbers they
 * draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "structure/goody.h"
#include "structure/goody_assignment.h"
#include "structure/goody_pickups.h"
#include "support/scripted_source.h"
#include "tools/firearms/firearm.h"
#include "zarn/rng/rng.h"

namespace structure {
namespace {

// Sum of Rate over the list; the tests measure distance from the goal with it and print it on
// failure.
double Total(const std::vector<Goody>& goodies) {
    double total = 0;
    for (const Goody& g : goodies) total += g.Rate();
    return total;
}

TEST(GoodyFitness, ValueNearTheGoalAndVarietyWin) {
    struct Case {
        std::vector<Goody> goodies;
        int fitness;
    };
    // The goal here is 50, for difficulty 0. Fitness is the distance of the total from the goal,
    // truncated, plus 80 less 10 for each distinct kind. One special ammo worth 50 gives 0 + 70, a
    // ration and a grenade worth 40 + 10 give 0 + 60, and the empty list gives 50 + 80.
    const Case cases[] = {
        {{MakeGoody(GoodySpecialAmmo, {0.5})}, 70},
        {{MakeGoody(GoodyRation, {0.5}), MakeGoody(GoodyGrenade, {0.1})}, 60},
        // 2 x 15 = 30, 20 from the goal, one kind.
        {{MakeGoody(GoodyAmmo, {0.1}), MakeGoody(GoodyAmmo, {0.9})}, 20 + 70},
        // 59.6: 9.6 from the goal, truncated.
        {{MakeGoody(GoodyPistol, {3.7, 5.2, 20.9, 4.5, 10.1})}, 9 + 70},
        {{}, 50 + 80},
    };
    for (const Case& c : cases) {
        const GoodyAssignment a(c.goodies, ChooserOptions(0, 8, 0));
        EXPECT_EQ(GoodyFitness(a), c.fitness) << Total(c.goodies);
        // The member Fitness, called with these arguments, must give the same score as
        // GoodyFitness.
        EXPECT_EQ(a.Fitness({{0}}, {{0}}), c.fitness);
    }
}

TEST(GoodyRate, FixedValuesAndFirearmsAsTheirWeapon) {
    EXPECT_DOUBLE_EQ(MakeGoody(GoodyPistol, {3.7, 5.2, 20.9, 4.5, 10.1}).Rate(), 59.6);
    // Fixed values: ration 40, ammo 15, special ammo 50, grenade 10, upgrade 45. Kind 9 is worth
    // nothing.
    EXPECT_EQ(MakeGoody(GoodyRation, {0}).Rate(), 40);
    EXPECT_EQ(MakeGoody(GoodyAmmo, {0}).Rate(), 15);
    EXPECT_EQ(MakeGoody(GoodySpecialAmmo, {0}).Rate(), 50);
    EXPECT_EQ(MakeGoody(GoodyGrenade, {0}).Rate(), 10);
    EXPECT_EQ(MakeGoody(GoodyUpgrade, {0}).Rate(), 45);
    EXPECT_EQ(MakeGoody(9, {0}).Rate(), 0);
    // A sprayer's range counts a tenth; pistols and rifles have none.
    const Goody spray = MakeGoody(GoodySprayer, {2.5, 3.9, 4.1, 30.5, 12.2, 300.7});
    EXPECT_DOUBLE_EQ(spray.Rate(), 36 - 3.0 - 0.4 - 1.2 + 30 + 2);
    // The value computed from the parameters is the weapon's own, to the bit.
    zarn::rng::Generator g(8);
    // Over 500 random goodies, the value must equal the built firearm's Rate exactly, checked with
    // EXPECT_EQ rather than a tolerance.
    for (int i = 0; i < 500; ++i) {
        const Goody goody = NewGoody(g);
        if (goody.typ < GoodyPistol) continue;
        EXPECT_EQ(goody.Rate(), goody.createFirearm(tools::firearms::Firearm{}).Rate()) << goody.vars.String();
    }
}

TEST(GoodyFirearm, StatisticsAreTheIntegerPartsOfTheParameters) {
    const Goody pistol = MakeGoody(GoodyPistol, {3.7, 5.2, 20.9, 4.5, 10.1});
    // Each stat is the integer part of the parameter one place further on: 5.2 gives damage 5,
    // 20.9 gives delay 20, 4.5 gives spread 4 and 10.1 gives ammo per shot 10. Parameter 0, 3.7,
    // gives three usable ammo labels, 0 to 2, and a pistol's range is 0.
    const tools::firearms::Firearm f = pistol.createFirearm(tools::firearms::Firearm{});
    EXPECT_EQ(f.Damage, 5);
    EXPECT_EQ(f.Delay, 20);
    EXPECT_EQ(f.Spread, 4);
    EXPECT_EQ(f.AmmoPerShot, 10);
    EXPECT_EQ(f.Range, 0);
    EXPECT_EQ(f.Volume, 3);
    ASSERT_TRUE(f.AmmoTypes);
    EXPECT_EQ(*f.AmmoTypes, (std::map<class_::Label, bool>{{0, true}, {1, true}, {2, true}}));
    // A sprayer's range of 499.9 truncates to 499.
    EXPECT_EQ(MakeGoody(GoodySprayer, {1, 1, 1, 10, 1, 499.9}).createFirearm({}).Range, 499);
}

TEST(GoodyAssignmentSize, NewCandidatesAndMutationsStayWithinTheBounds) {
    zarn::rng::Generator g(21);
    std::set<std::size_t> sizes;
    auto opt = ChooserOptions(2, 5, 1);
    // With bounds 2 to 5, fresh candidates come out with 2 to 4 goodies over 400 draws; size 5 is
    // never drawn.
    for (int i = 0; i < 400; ++i) sizes.insert(GenerateGoodyAssignment(opt, g)->goodies.size());
    EXPECT_EQ(sizes, (std::set<std::size_t>{2, 3, 4}));

    auto busy = std::make_shared<GoodyOptions>(*opt);
    // With both mutation chances at 0.5, 2000 mutations visit every size from 2 to 5 and never
    // leave those bounds.
    busy->RemovalMutationChance = 0.5;
    busy->AdditionMutationChance = 0.5;
    auto candidate = GenerateGoodyAssignment(busy, g);
    std::set<std::size_t> seen;
    for (int i = 0; i < 2000; ++i) {
        candidate->Mutate(g);
        seen.insert(candidate->goodies.size());
    }
    EXPECT_EQ(seen, (std::set<std::size_t>{2, 3, 4, 5}));

    auto fixed = ChooserOptions(3, 3, 1);
    // Equal bounds fix the size at 3.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GenerateGoodyAssignment(fixed, g)->goodies.size(), 3u);
}

TEST(GoodyAssignmentCrossover, TheChildSharesItsParentsParameters) {
    zarn::rng::Generator g(5);
    auto opt = ChooserOptions(0, 8, 1);
    const GoodyAssignment a({NewGoody(g), NewGoody(g), NewGoody(g)}, opt);
    const GoodyAssignment b({NewGoody(g), NewGoody(g), NewGoody(g), NewGoody(g), NewGoody(g)}, opt);
    // The scripted source yields 0.5. With it the child takes b's length of 5; its first two
    // goodies share a's parameter vectors and its third shares b's.
    zarn::testsupport::ScriptedSource half({0.5});
    const auto child = std::dynamic_pointer_cast<GoodyAssignment>(a.Crossover(b, half));
    ASSERT_TRUE(child);
    ASSERT_EQ(child->goodies.size(), 5u);
    EXPECT_TRUE(child->goodies[0].vars.Shares(a.goodies[0].vars));
    EXPECT_TRUE(child->goodies[1].vars.Shares(a.goodies[1].vars));
    EXPECT_TRUE(child->goodies[2].vars.Shares(b.goodies[2].vars));
    EXPECT_EQ(child->opt, opt);
    // A clone shares nothing that mutations change.
    const auto clone = std::dynamic_pointer_cast<GoodyAssignment>(a.Clone());
    EXPECT_FALSE(clone->goodies[0].vars.Shares(a.goodies[0].vars));
    // The clone has equal values but its own storage.
    EXPECT_EQ(clone->goodies[0].vars.String(), a.goodies[0].vars.String());
}

TEST(GoodyAssignmentCrossover, AChildInASpareIsTheSameChildAndOnlyAnUnheldSpareIsReused) {
    zarn::rng::Generator g(6);
    auto opt = ChooserOptions(0, 8, 1);
    const GoodyAssignment a({NewGoody(g), NewGoody(g), NewGoody(g), NewGoody(g)}, opt);
    const GoodyAssignment b({NewGoody(g), NewGoody(g), NewGoody(g), NewGoody(g), NewGoody(g), NewGoody(g)}, opt);
    // Lists the parameter strings of a candidate's goodies, so that two children can be compared
    // by value.
    const auto childGoodies = [](const brellix::pop::IndividualPtr& p) {
        std::vector<std::string> out;
        for (const Goody& goody : std::dynamic_pointer_cast<GoodyAssignment>(p)->goodies) out.push_back(goody.vars.String());
        return out;
    };
    // Two generators share each seed. One runs Crossover; the other runs CrossoverInto with a
    // spare nothing else holds. The child must be the spare object itself, with the same goodies,
    // with a's options in place of the spare's own (1, 2, 0), and with both generators left in the
    // same state.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        zarn::rng::Generator fresh(seed);
        zarn::rng::Generator reusing(seed);
        auto spare = std::make_shared<GoodyAssignment>(std::vector<Goody>{NewGoody(g)}, ChooserOptions(1, 2, 0));
        GoodyAssignment* const place = spare.get();
        const auto expected = a.Crossover(b, fresh);
        const auto child = a.CrossoverInto(b, std::move(spare), reusing);
        EXPECT_EQ(child.get(), place) << "seed " << seed;
        EXPECT_EQ(childGoodies(child), childGoodies(expected)) << "seed " << seed;
        EXPECT_EQ(std::dynamic_pointer_cast<GoodyAssignment>(child)->opt, opt);
        EXPECT_EQ(fresh.Uint64(), reusing.Uint64()) << "seed " << seed;
    }
    // A spare that someone else still holds is left as it is.
    const auto held = std::make_shared<GoodyAssignment>(std::vector<Goody>{NewGoody(g)}, opt);
    const std::string before = held->goodies[0].vars.String();
    // held is still referenced here, so CrossoverInto makes a new child and leaves held's goodies
    // as they were.
    const auto child = a.CrossoverInto(b, held, g);
    EXPECT_NE(child.get(), held.get());
    ASSERT_EQ(held->goodies.size(), 1u);
    EXPECT_EQ(held->goodies[0].vars.String(), before);
}

TEST(GoodyParameters, NewGoodiesDrawEveryKindWithinItsBounds) {
    zarn::rng::Generator g(3);
    std::set<int> kinds;
    for (int i = 0; i < 2000; ++i) {
        const Goody goody = NewGoody(g);
        kinds.insert(goody.typ);
        // Every parameter lies in [min, max), and over 2000 draws all 8 kinds appear.
        ASSERT_EQ(goody.vars.size(), goody.min().size());
        for (std::size_t p = 0; p < goody.vars.size(); ++p) {
            EXPECT_GE(goody.vars[p], goody.min()[p]);
            EXPECT_LT(goody.vars[p], goody.max()[p]);
        }
    }
    EXPECT_EQ(kinds.size(), 8u);
    EXPECT_EQ(MakeGoody(GoodyPistol, {}).min().String(), "[1 1 10 1 1 ]");
    EXPECT_EQ(MakeGoody(GoodyPistol, {}).max().String(), "[6 21 40 20 40 ]");
    EXPECT_EQ(MakeGoody(GoodyRifle, {}).max().String(), "[6 10 50 40 20 ]");
    // Sprayers have a sixth parameter, range, bounded to [75, 500).
    EXPECT_EQ(MakeGoody(GoodySprayer, {}).min().String(), "[1 1 1 10 1 75 ]");
    EXPECT_EQ(MakeGoody(GoodySprayer, {}).max().String(), "[6 5 6 85 50 500 ]");
}

TEST(LeastGoodyFitness, NoCandidateDoesBetterAndAListOfThatManyKindsOnTheGoalReachesIt) {
    zarn::rng::Generator g(4);
    for (int max : {1, 2, 3, 5, 8, 9}) {
        const auto opt = ChooserOptions(0, max, 0);
        const int least = LeastGoodyFitness(*opt);
        // The best score is 80 less 10 per kind, with kinds capped at 8, so a maximum of 9 still
        // gives 0. No candidate, even after five mutations, scores below it.
        EXPECT_EQ(least, 80 - 10 * std::min(max, 8));
        for (int i = 0; i < 2000; ++i) {
            const auto candidate = GenerateGoodyAssignment(opt, g);
            for (int m = 0; m < 5; ++m) candidate->Mutate(g);
            EXPECT_GE(GoodyFitness(*candidate), least) << max;
        }
    }
    // A ration and a grenade: two kinds, worth the goal of 50.
    const auto two = ChooserOptions(1, 2, 0);
    const GoodyAssignment best({MakeGoody(GoodyRation, {0.5}), MakeGoody(GoodyGrenade, {0.5})}, two);
    EXPECT_EQ(GoodyFitness(best), LeastGoodyFitness(*two));
}

TEST(ChooseGoodies, FindsAListAsGoodAsItsSizeAllows) {
    // Two goodies can always be two kinds worth the goal.
    for (int difficulty : {0, 1, 2}) {
        const auto opt = ChooserOptions(1, 2, difficulty);
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            zarn::rng::Generator g(seed);
            const GoodyAssignment chosen(ChooseGoodies(1, 2, difficulty, g), opt);
            // At each difficulty, every seed must reach the best score for two goodies, 80 - 20 =
            // 60.
            EXPECT_EQ(GoodyFitness(chosen), LeastGoodyFitness(*opt)) << "seed " << seed << " difficulty " << difficulty;
        }
    }
}

TEST(ChooseGoodies, NoSpotsNoRun) {
    // The source holds one double and one integer; with no spots, neither function may draw either
    // of them.
    zarn::testsupport::ScriptedSource source({0.5}, {1});
    EXPECT_TRUE(ChooseGoodies(0, 0, 2, source).empty());
    EXPECT_TRUE(GenerateGoodies(0, 0, 2, source).empty());
    EXPECT_EQ(source.drawn() + source.integersDrawn(), 0u);
}

TEST(ChooseGoodies, TotalsLandNearTheGoalForEachDifficulty) {
    for (int difficulty : {0, 1, 2}) {
        // The goal rises by 50 with each difficulty: 50, 100, 150.
        const double goal = 50.0 * difficulty + 50;
        double worst = 0;
        double sum = 0;
        constexpr int kSeeds = 8;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            // The seed differs by difficulty too: seed 1 at difficulty 1 is 101.
            zarn::rng::Generator g(static_cast<std::uint64_t>(seed * 100 + difficulty));
            const std::vector<Goody> goodies = ChooseGoodies(3, 9, difficulty, g);
            EXPECT_GE(goodies.size(), 3u);
            EXPECT_LE(goodies.size(), 9u);
            const double off = std::abs(Total(goodies) - goal);
            worst = std::max(worst, off);
            sum += off;
        }
        // A kind more is worth 10 of value, so the best lists trade a
        // little distance for variety, never more than that.
        EXPECT_LT(worst, 10) << "difficulty " << difficulty;
        // Averaged over the eight seeds, the distance must stay under 3.
        EXPECT_LT(sum / kSeeds, 3) << "difficulty " << difficulty;
    }
}

TEST(ChooseGoodies, SameSeedSameList) {
    zarn::rng::Generator a(42);
    zarn::rng::Generator b(42);
    // Equal seeds must give the same kinds and parameters in the same order.
    const auto first = ChooseGoodies(2, 6, 1, a);
    const auto second = ChooseGoodies(2, 6, 1, b);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].typ, second[i].typ);
        EXPECT_EQ(first[i].vars.String(), second[i].vars.String());
    }
}

}  // namespace
}  // namespace structure
