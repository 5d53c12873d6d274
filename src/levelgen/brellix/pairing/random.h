#pragma once

#include <utility>
#include <vector>

#include "brellix/pop/methods.h"
#include "brellix/pop/population.h"

namespace brellix::pairing {

// For each member still to make, two positions drawn uniformly among the
// populated ones; a member is never paired with itself unless it is alone.
class Random final : public pop::PMethod {
public:
    std::vector<std::pair<int, int>> Pair(const pop::Population& p, int populated,
                                          zarn::rng::Source& source) const override;
    void PairInto(const pop::Population& p, int populated, zarn::rng::Source& source,
                  std::vector<std::pair<int, int>>& out) const override;
};

}  // namespace brellix::pairing
