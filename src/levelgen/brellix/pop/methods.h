#pragma once

#include <utility>
#include <vector>

#include "brellix/pop/individual.h"
#include "zarn/rng/rng.h"

namespace brellix::pop {

struct Population;

// How a population picks the parents of its next generation.
class SMethod {
public:
    virtual ~SMethod() = default;
    // The population size is divided by it to give the number of parents.
    virtual int GetParentProportion() const = 0;
    // A list as long as the population's Size whose first places hold the
    // parents; the other places are empty.
    virtual std::vector<IndividualPtr> Select(const Population& p, zarn::rng::Source& source) const = 0;
    // The same list with the same draws, written over out, whose room a
    // caller that passes one list every generation keeps. By default out
    // takes Select's list.
    virtual void SelectInto(const Population& p, zarn::rng::Source& source, std::vector<IndividualPtr>& out) const {
        out = Select(p, source);
    }
};

// How the first `populated` members are paired to fill the rest.
class PMethod {
public:
    virtual ~PMethod() = default;
    // One pair of member positions for each member still to make.
    virtual std::vector<std::pair<int, int>> Pair(const Population& p, int populated,
                                                  zarn::rng::Source& source) const = 0;
    // The same pairs with the same draws, written over out (see SelectInto).
    virtual void PairInto(const Population& p, int populated, zarn::rng::Source& source,
                          std::vector<std::pair<int, int>>& out) const {
        out = Pair(p, populated, source);
    }
};

}  // namespace brellix::pop
