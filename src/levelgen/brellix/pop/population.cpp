#include "brellix/pop/population.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <utility>

#include "zarn/dlog/dlog.h"

namespace brellix::pop {

namespace {

// The number of parents a selection fills; a proportion that does not
// divide the population into parents gives none.
int parentCount(int size, int proportion) { return proportion > 0 ? size / proportion : 0; }

}  // namespace

bool Population::NextGeneration(zarn::rng::Source& source) {
    const int proportion = Selection ? Selection->GetParentProportion() : 0;
    if (proportion <= 0) zarn::dlog::Error("Parent proportion must be positive, not", proportion);
    const int parents = parentCount(Size, proportion);
    GenerateFitness(source);
    if (GoalFitness >= LowFitness) return true;

    const std::vector<IndividualPtr> elites = GetElites();
    std::vector<IndividualPtr> next = Selection ? Selection->Select(*this, source) : std::vector<IndividualPtr>{};
    next.resize(static_cast<std::size_t>(Size));
    for (std::size_t i = 0; i < elites.size(); ++i) {
        const std::size_t moved = static_cast<std::size_t>(parents) + i;
        if (moved < next.size()) next[moved] = next[i];
        next[i] = elites[i];
    }
    // The members that no place of the next generation holds any more are
    // spares for its children (a member held twice is never a spare).
    std::swap(Members, next);
    std::vector<IndividualPtr>& dropped = next;
    std::erase_if(dropped, [](const IndividualPtr& m) { return !m || m.use_count() != 1; });

    int filled = std::min(parents + static_cast<int>(elites.size()), Size);
    const auto pairs = Pairing ? Pairing->Pair(*this, filled, source) : std::vector<std::pair<int, int>>{};
    for (const auto& [a, b] : pairs) {
        if (filled >= static_cast<int>(Members.size())) break;
        const auto& first = Members[static_cast<std::size_t>(a)];
        const auto& second = Members[static_cast<std::size_t>(b)];
        if (first && second) {
            IndividualPtr spare;
            if (!dropped.empty()) {
                spare = std::move(dropped.back());
                dropped.pop_back();
            }
            Members[static_cast<std::size_t>(filled)] = first->CrossoverInto(*second, std::move(spare), source);
        }
        ++filled;
    }
    for (std::size_t i = elites.size(); i < Members.size(); ++i) {
        if (Members[i]) Members[i]->Mutate(source);
    }
    return false;
}

void Population::GenerateFitness(zarn::rng::Source& source) {
    const std::size_t count = std::min(Members.size(), static_cast<std::size_t>(std::max(Size, 0)));
    const bool allCases = static_cast<int>(TestInputs.size()) == FitnessTests;
    Cases inputs;
    Cases expected;
    Fitnesses.assign(count, WorstFitness);
    LowFitness = WorstFitness;
    MaxFitness = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!allCases) {
            inputs.clear();
            expected.clear();
            const auto cases = static_cast<std::int64_t>(std::min(TestInputs.size(), TestExpected.size()));
            for (int t = 0; t < FitnessTests && cases > 0; ++t) {
                const auto pick = static_cast<std::size_t>(source.Intn(cases));
                inputs.push_back(TestInputs[pick]);
                expected.push_back(TestExpected[pick]);
            }
        }
        int fitness = Members[i] ? (allCases ? Members[i]->Fitness(TestInputs, TestExpected)
                                             : Members[i]->Fitness(inputs, expected))
                                 : WorstFitness;
        if (fitness < 0) fitness = WorstFitness;
        Fitnesses[i] = fitness;
        LowFitness = std::min(LowFitness, fitness);
        MaxFitness = std::max(MaxFitness, fitness);
        if (Members[i] && (!best_.member || fitness < best_.fitness)) best_ = {Members[i]->Clone(), fitness};
    }
}

std::vector<IndividualPtr> Population::GetElites() const {
    const std::size_t count = std::min({Fitnesses.size(), Members.size(), static_cast<std::size_t>(std::max(Elites, 0))});
    // The few lowest by insertion, every generation: a strict comparison
    // keeps the lower position first among equal fitnesses.
    std::vector<std::size_t> best;
    best.reserve(count + 1);
    for (std::size_t i = 0; i < Fitnesses.size() && count > 0; ++i) {
        if (best.size() == count && Fitnesses[i] >= Fitnesses[best.back()]) continue;
        auto at = best.end();
        while (at != best.begin() && Fitnesses[*(at - 1)] > Fitnesses[i]) --at;
        best.insert(at, i);
        if (best.size() > count) best.pop_back();
    }
    std::vector<IndividualPtr> elites;
    elites.reserve(count);
    for (std::size_t i : best) elites.push_back(Members[i]);
    return elites;
}

std::pair<std::vector<double>, std::vector<double>> Population::Weights(double power) const {
    std::vector<double> weights;
    std::vector<double> sums;
    double sum = 0;
    for (int f : Fitnesses) {
        weights.push_back(std::pow(static_cast<double>(MaxFitness) - f + 1, power));
        sum += weights.back();
        sums.push_back(sum);
    }
    return {std::move(weights), std::move(sums)};
}

Best Population::BestMember() const { return best_; }

void Population::Print() const {
    std::cout << "Population of " << Size << ", fitness " << LowFitness << " to " << MaxFitness << '\n';
    for (const auto& m : Members) {
        if (m) m->Print();
    }
}

}  // namespace brellix::pop
