#pragma once

#include <memory>
#include <vector>

#include "brellix/pop/deme_group.h"
#include "intrange/intrange.h"
#include "zarn/rng/rng.h"

// A small genetic-algorithm library: the caller's individuals are split
// into demes that evolve side by side, lower fitness being better, until a
// deme reaches the goal or the generations run out. Every random draw comes
// from the source handed in, so one seed gives one run.
//
//   auto dg = brellix::MakeDemes(3, members, {tournament}, {pairing}, in, out, 1, 0,
//                                intrange::NewLinear(2, 4), 0.05, source);
//   auto best = brellix::SilentRunDemeGroup(dg, 1000, source);
namespace brellix {

// Deme i gets the members demeSize x i to demeSize x (i + 1) - 1, where
// demeSize = members / demeCount (members left over belong to no deme), and
// selection s[i mod len(s)], pairing pair[i mod len(pair)], and its own
// number of elites polled from `elites`. A demeCount below 1 gives no demes.
pop::DemeGroup MakeDemes(int demeCount, const std::vector<pop::IndividualPtr>& members,
                         const std::vector<std::shared_ptr<const pop::SMethod>>& s,
                         const std::vector<std::shared_ptr<const pop::PMethod>>& pair, const pop::Cases& in,
                         const pop::Cases& out, int tests, int goal, const intrange::RangePtr& elites,
                         double migration, zarn::rng::Source& source);

// Runs up to numGens generations, stopping after one that reaches the goal,
// and returns the best individual evaluated (nothing when none was).
pop::IndividualPtr SilentRunDemeGroup(pop::DemeGroup& dg, int numGens, zarn::rng::Source& source);

// What a run ended with: its best individual evaluated and that one's
// fitness, and how many generations it ran.
struct RunResult {
    pop::Best best;
    int generations = 0;
};

// As SilentRunDemeGroup, and it also stops after `patience` generations in
// a row that found nothing better than the best before them (a patience
// below 1 never stops a run early). Such a run makes the same draws as one
// of numGens = its generations, so it ends where that one ends.
RunResult RunDemeGroup(pop::DemeGroup& dg, int numGens, int patience, zarn::rng::Source& source);

}  // namespace brellix
