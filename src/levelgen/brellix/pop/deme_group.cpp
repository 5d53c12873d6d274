/*
 * Advances a group of demes by one generation. A random number of migrations each swap one random
 * member between neighbouring demes of a fresh shuffle, then every deme runs its own generation.
 * The group's best is the lowest of the demes' bests.
 */
#include "brellix/pop/deme_group.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace brellix::pop {

namespace {

// The whole part of the chance, and one more with the fractional part's
// probability.
int migrationCount(double chance, zarn::rng::Source& source) {
    // Chance 2.3 gives whole 2, plus one more with probability 0.3; chance 0.4 gives at most the
    // single extra, with probability 0.4.
    const double whole = chance < 1 ? 0 : std::floor(chance);
    const bool extra = source.Float64() < chance - whole;
    return static_cast<int>(whole) + (extra ? 1 : 0);
}

IndividualPtr& anyMember(Population& p, zarn::rng::Source& source) {
    return p.Members[static_cast<std::size_t>(source.Intn(static_cast<std::int64_t>(p.Members.size())))];
}

}  // namespace

bool DemeGroup::NextGeneration(zarn::rng::Source& source) {
    const int migrations = migrationCount(MigrationChance, source);
    if (migrations >= 1 && !Demes.empty()) {
        // A Fisher-Yates shuffle, so which demes exchange members changes from one generation to
        // the next.
        for (std::size_t j = 0; j < Demes.size(); ++j) {
            const auto other = static_cast<std::size_t>(source.Intn(static_cast<std::int64_t>(j) + 1));
            std::swap(Demes[j], Demes[other]);
        }
        const std::size_t count = Demes.size();
        for (int i = 0; i < migrations; ++i) {
            // Migration i goes between deme i and deme i + 1, wrapping: with 3 demes and 4
            // migrations, the fourth pairs demes 0 and 1 again.
            Population& from = Demes[static_cast<std::size_t>(i) % count];
            Population& to = Demes[(static_cast<std::size_t>(i) + 1) % count];
            if (from.Members.empty() || to.Members.empty()) continue;
            IndividualPtr& a = anyMember(from, source);
            IndividualPtr& b = anyMember(to, source);
            std::swap(a, b);
        }
    }
    bool reached = false;
    // The call stands before the ||, so it is never skipped once an earlier deme has reached the
    // goal.
    for (Population& deme : Demes) reached = deme.NextGeneration(source) || reached;
    return reached;
}

Best DemeGroup::BestMember() const {
    Best best;
    for (const Population& deme : Demes) {
        Best b = deme.BestMember();
        if (b.member && (!best.member || b.fitness < best.fitness)) best = std::move(b);
    }
    return best;
}

}  // namespace brellix::pop
