/*
 * Slices the caller's members into equal demes and assigns selection and pairing methods
 * round-robin. It then steps the group one generation at a time until a deme reaches the goal, the
 * generation limit is hit, or patience runs out. SilentRunDemeGroup is that run without patience,
 * keeping only the best member. Every random draw comes from the one source, in call order.
 */
#include "brellix/brellix.h"

#include <cstddef>

#include "zarn/dlog/dlog.h"

namespace brellix {

pop::DemeGroup MakeDemes(int demeCount, const std::vector<pop::IndividualPtr>& members,
                         const std::vector<std::shared_ptr<const pop::SMethod>>& s,
                         const std::vector<std::shared_ptr<const pop::PMethod>>& pair, const pop::Cases& in,
                         const pop::Cases& out, int tests, int goal, const intrange::RangePtr& elites,
                         double migration, zarn::rng::Source& source) {
    pop::DemeGroup dg;
    dg.MigrationChance = migration;
    // Empty s or pair lists would make the i % s.size() below divide by zero, so such input
    // returns a group holding only the migration chance.
    if (demeCount < 1 || s.empty() || pair.empty()) {
        zarn::dlog::Error("Demes need a count above 0, a selection and a pairing; got", demeCount, s.size(), pair.size());
        return dg;
    }
    // For example, with 10 members and 3 demes, demeSize is 3, the demes get members 0-2, 3-5 and
    // 6-8, and member 9 joins none.
    const std::size_t demeSize = members.size() / static_cast<std::size_t>(demeCount);
    for (std::size_t i = 0; i < static_cast<std::size_t>(demeCount); ++i) {
        pop::Population p;
        p.Members.assign(members.begin() + static_cast<std::ptrdiff_t>(demeSize * i),
                         members.begin() + static_cast<std::ptrdiff_t>(demeSize * (i + 1)));
        p.Size = static_cast<int>(demeSize);
        // With two selections, demes 0 and 2 share s[0] and deme 1 gets s[1].
        p.Selection = s[i % s.size()];
        p.Pairing = pair[i % pair.size()];
        p.FitnessTests = tests;
        p.TestInputs = in;
        p.TestExpected = out;
        // Elite counts are polled once per deme, in deme order, so these draws come before any
        // from the run; a null elites gives 0 without drawing.
        p.Elites = elites ? elites->Poll(source) : 0;
        p.Fitnesses.assign(demeSize, 0);
        p.GoalFitness = goal;
        dg.Demes.push_back(std::move(p));
    }
    return dg;
}

pop::IndividualPtr SilentRunDemeGroup(pop::DemeGroup& dg, int numGens, zarn::rng::Source& source) {
    // A patience of 0 disables the early stop.
    return RunDemeGroup(dg, numGens, 0, source).best.member;
}

RunResult RunDemeGroup(pop::DemeGroup& dg, int numGens, int patience, zarn::rng::Source& source) {
    RunResult run;
    int stale = 0;
    while (run.generations < numGens) {
        ++run.generations;
        // The generation that reaches the goal is still counted before the loop ends.
        if (dg.NextGeneration(source)) break;
        // Without patience, the best member is not read during the run, only after it.
        if (patience < 1) continue;
        // The demes keep their best of every evaluation, so the group's
        // best only ever falls: a lower one is an improvement.
        const int fitness = dg.BestMember().fitness;
        // The first generation sets the baseline. With patience 3 and fitnesses 5, 5, 5, 5,
        // generations 2 to 4 raise stale to 3 and the run stops after generation 4.
        if (run.generations == 1 || fitness < run.best.fitness) {
            run.best.fitness = fitness;
            stale = 0;
        } else if (++stale >= patience) {
            break;
        }
    }
    // Read again after the loop so the result holds the member as well as its fitness.
    run.best = dg.BestMember();
    return run;
}

}  // namespace brellix
