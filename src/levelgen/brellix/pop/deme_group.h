#pragma once

#include <vector>

#include "brellix/pop/population.h"
#include "zarn/rng/rng.h"

namespace brellix::pop {

// Demes that evolve side by side and now and then exchange members.
struct DemeGroup {
    std::vector<Population> Demes;
    // The expected number of member exchanges per generation.
    double MigrationChance = 0;

    // Migrations, then one generation of every deme in order (each advances
    // even when an earlier one reached its goal). True when any reached it.
    bool NextGeneration(zarn::rng::Source& source);
    // The demes' best members; the lowest fitness, the earlier deme on a tie.
    Best BestMember() const;
};

}  // namespace brellix::pop
