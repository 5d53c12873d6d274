#pragma once

#include <vector>

#include "brellix/pop/methods.h"
#include "brellix/pop/population.h"

namespace brellix::selection {

// Size / ParentProportion tournaments, each among TournamentSize distinct
// members; the fighter of lowest fitness wins, the one drawn last among
// equals.
class DeterministicTournament final : public pop::SMethod {
public:
    DeterministicTournament(int tournamentSize, int parentProportion)
        : TournamentSize(tournamentSize), ParentProportion(parentProportion) {}

    int GetParentProportion() const override { return ParentProportion; }
    std::vector<pop::IndividualPtr> Select(const pop::Population& p, zarn::rng::Source& source) const override;
    void SelectInto(const pop::Population& p, zarn::rng::Source& source,
                    std::vector<pop::IndividualPtr>& out) const override;

    int TournamentSize;
    int ParentProportion;
};

// k distinct integers of 0 .. max - 1 in the order drawn (a partial
// shuffle); at most max of them.
std::vector<int> Sample(int k, int max, zarn::rng::Source& source);

}  // namespace brellix::selection
