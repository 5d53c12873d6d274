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
};

// How the first `populated` members are paired to fill the rest.
class PMethod {
public:
    virtual ~PMethod() = default;
    // One pair of member positions for each member still to make.
    virtual std::vector<std::pair<int, int>> Pair(const Population& p, int populated,
                                                  zarn::rng::Source& source) const = 0;
};

}  // namespace brellix::pop
