/*
 * Picks parents by tournament, lowest fitness winning, and draws each tournament's fighters with a
 * partial Fisher-Yates shuffle over a virtual list of indices. Select asks Sample for
 * TournamentSize distinct indices below the number of usable members, then copies the winner into
 * the next slot.
 */
#include "brellix/selection/tournament.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace brellix::selection {

std::vector<pop::IndividualPtr> DeterministicTournament::Select(const pop::Population& p,
                                                                zarn::rng::Source& source) const {
    // A negative Size gives an empty result rather than a huge vector.
    const int size = std::max(p.Size, 0);
    std::vector<pop::IndividualPtr> next(static_cast<std::size_t>(size));
    if (ParentProportion <= 0) return next;
    // Fighters are drawn only below the shortest of members, fitnesses and slots, so every index
    // read below is in range.
    const int usable = static_cast<int>(std::min({p.Members.size(), p.Fitnesses.size(), next.size()}));
    // Only the first Size / ParentProportion slots get a winner; with Size 10 and ParentProportion
    // 4 that is slots 0 and 1, and the rest keep their default value.
    for (int i = 0; i < size / ParentProportion; ++i) {
        int winner = -1;
        for (int fighter : Sample(TournamentSize, usable, source)) {
            // With "<=" a tie goes to the fighter drawn later.
            if (winner < 0 || p.Fitnesses[static_cast<std::size_t>(fighter)] <=
                                  p.Fitnesses[static_cast<std::size_t>(winner)]) {
                winner = fighter;
            }
        }
        // No fighters (usable is 0) leaves winner at -1 and the slot untouched.
        if (winner >= 0) next[static_cast<std::size_t>(i)] = p.Members[static_cast<std::size_t>(winner)];
    }
    return next;
}

std::vector<int> Sample(int k, int max, zarn::rng::Source& source) {
    // Asking for more than max gives every index once; a negative k or max gives none.
    k = std::clamp(k, 0, std::max(max, 0));
    // Only the places that were swapped differ from the identity; k is
    // small, so a short list beats a map.
    std::vector<std::pair<int, int>> swapped;
    const auto at = [&](int place) {
        const auto it = std::find_if(swapped.begin(), swapped.end(), [&](const auto& s) { return s.first == place; });
        return it == swapped.end() ? place : it->second;
    };
    const auto put = [&](int place, int value) {
        const auto it = std::find_if(swapped.begin(), swapped.end(), [&](const auto& s) { return s.first == place; });
        if (it == swapped.end()) {
            swapped.emplace_back(place, value);
        } else {
            it->second = value;
        }
    };
    std::vector<int> out;
    out.reserve(static_cast<std::size_t>(k));
    for (int i = 0; i < k; ++i) {
        const int r = i + static_cast<int>(source.Intn(max - i));
        out.push_back(at(r));
        // Place i is never read again, since later draws start above it, so only place r needs its
        // new value. With max 5: r = 3 gives 3 and puts 0 at place 3; if the next r is also 3, it
        // gives 0.
        put(r, at(i));
    }
    return out;
}

}  // namespace brellix::selection
