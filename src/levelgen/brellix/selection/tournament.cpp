#include "brellix/selection/tournament.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace brellix::selection {

namespace {

// Sample into `out`, keeping the swapped places in `swapped`; both are the
// caller's, so that a run of tournaments allocates nothing. k is small, so
// a short list of swaps beats a map.
void sampleInto(int k, int max, zarn::rng::Source& source, std::vector<int>& out,
                std::vector<std::pair<int, int>>& swapped) {
    k = std::clamp(k, 0, std::max(max, 0));
    out.clear();
    swapped.clear();
    for (int i = 0; i < k; ++i) {
        const int r = i + static_cast<int>(source.Intn(max - i));
        // What stands at places r and i now, in one pass over the swaps.
        int atR = r;
        int atI = i;
        std::pair<int, int>* swapR = nullptr;
        for (auto& s : swapped) {
            if (s.first == r) {
                atR = s.second;
                swapR = &s;
            }
            if (s.first == i) atI = s.second;
        }
        out.push_back(atR);
        if (swapR) {
            swapR->second = atI;
        } else {
            swapped.emplace_back(r, atI);
        }
    }
}

}  // namespace

std::vector<pop::IndividualPtr> DeterministicTournament::Select(const pop::Population& p,
                                                                zarn::rng::Source& source) const {
    std::vector<pop::IndividualPtr> next;
    SelectInto(p, source, next);
    return next;
}

void DeterministicTournament::SelectInto(const pop::Population& p, zarn::rng::Source& source,
                                         std::vector<pop::IndividualPtr>& next) const {
    const int size = std::max(p.Size, 0);
    next.assign(static_cast<std::size_t>(size), nullptr);
    if (ParentProportion <= 0) return;
    const int usable = static_cast<int>(std::min({p.Members.size(), p.Fitnesses.size(), next.size()}));
    // The sample's lists, kept by the thread from one tournament to the next.
    thread_local std::vector<int> fighters;
    thread_local std::vector<std::pair<int, int>> swapped;
    for (int i = 0; i < size / ParentProportion; ++i) {
        sampleInto(TournamentSize, usable, source, fighters, swapped);
        int winner = -1;
        for (int fighter : fighters) {
            if (winner < 0 || p.Fitnesses[static_cast<std::size_t>(fighter)] <=
                                  p.Fitnesses[static_cast<std::size_t>(winner)]) {
                winner = fighter;
            }
        }
        if (winner >= 0) next[static_cast<std::size_t>(i)] = p.Members[static_cast<std::size_t>(winner)];
    }
}

std::vector<int> Sample(int k, int max, zarn::rng::Source& source) {
    std::vector<int> out;
    std::vector<std::pair<int, int>> swapped;
    sampleInto(k, max, source, out, swapped);
    return out;
}

}  // namespace brellix::selection
