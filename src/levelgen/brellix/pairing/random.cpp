/*
 * Pairs positions among a population's first populated members, one pair for each member still
 * missing, with both positions drawn uniformly. Pair returns a new list that PairInto fills.
 */
#include "brellix/pairing/random.h"

namespace brellix::pairing {

std::vector<std::pair<int, int>> Random::Pair(const pop::Population& p, int populated,
                                              zarn::rng::Source& source) const {
    std::vector<std::pair<int, int>> pairs;
    PairInto(p, populated, source, pairs);
    return pairs;
}

void Random::PairInto(const pop::Population& p, int populated, zarn::rng::Source& source,
                      std::vector<std::pair<int, int>>& pairs) const {
    pairs.clear();
    // With no populated members there is no position to draw, so the list stays empty.
    if (populated <= 0) return;
    const int missing = static_cast<int>(p.Members.size()) - populated;
    for (int i = 0; i < missing; ++i) {
        const int a = static_cast<int>(source.Intn(populated));
        int b = static_cast<int>(source.Intn(populated));
        // A repeated draw moves b on by one, wrapping: with populated 3, a = b = 2 gives b = 0,
        // while with populated 1 both stay 0.
        if (a == b) b = (b + 1) % populated;
        pairs.emplace_back(a, b);
    }
}

}  // namespace brellix::pairing
