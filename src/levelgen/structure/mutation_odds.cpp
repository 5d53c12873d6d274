#include "structure/mutation_odds.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace structure {

namespace {

// Whether an event of the given chance happens for u, and u rescaled to a
// uniform in [0, 1) of its own side.
bool takeChance(double& u, double chance) {
    if (chance >= 1) return true;
    if (chance <= 0) return false;
    const bool happens = u < chance;
    u = happens ? u / chance : (u - chance) / (1 - chance);
    return happens;
}

// Non-negative doubles are ordered as their bit patterns: bisecting the
// patterns below 1's visits every u a source can give.
constexpr std::uint64_t kOne = std::bit_cast<std::uint64_t>(1.0);

}  // namespace

MutationOdds::MutationOdds(double removal, double addition, double replacement, double modification)
    : chances_{removal, addition, replacement, modification} {
    for (int k = 1; k <= 15; ++k) {
        // The least u whose outcome is k or later; 1 when there is none.
        std::uint64_t low = 0;
        std::uint64_t high = kOne;
        while (low < high) {
            const std::uint64_t mid = low + (high - low) / 2;
            if (RescaledOutcome(std::bit_cast<double>(mid)) >= k) {
                high = mid;
            } else {
                low = mid + 1;
            }
        }
        starts_[static_cast<std::size_t>(k - 1)] = std::bit_cast<double>(low);
    }
}

int MutationOdds::RescaledOutcome(double u) const {
    int outcome = 0;
    for (double chance : chances_) outcome = outcome * 2 + (takeChance(u, chance) ? 0 : 1);
    return outcome;
}

MutationChoice MutationOdds::Rescale(double u) const {
    return FromOutcome(static_cast<std::size_t>(RescaledOutcome(u)));
}

}  // namespace structure
