/*
 * Runs one generation of a deme. Members are scored into Fitnesses, and the Elites lowest are
 * found by insertion. The elites and the selection's parents take the first places of the next
 * member list, children of paired places fill the rest, and every place after the elites is
 * mutated. The working lists and dropped members stay in the population between calls, so their
 * storage is reused.
 */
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

// GetElites into elites, with order as the list of their positions.
void elitesInto(const Population& p, std::vector<std::size_t>& order, std::vector<IndividualPtr>& elites) {
    // At most Elites, and no more than there are fitnesses or members; a negative Elites counts as
    // zero.
    const std::size_t count =
        std::min({p.Fitnesses.size(), p.Members.size(), static_cast<std::size_t>(std::max(p.Elites, 0))});
    // The few lowest by insertion, every generation: a strict comparison
    // keeps the lower position first among equal fitnesses.
    order.clear();
    order.reserve(count + 1);
    for (std::size_t i = 0; i < p.Fitnesses.size() && count > 0; ++i) {
        // With count 2, fitnesses 5, 3, 3, 1 give order [0], then [1, 0], then [1, 2], then [3,
        // 1].
        if (order.size() == count && p.Fitnesses[i] >= p.Fitnesses[order.back()]) continue;
        auto at = order.end();
        while (at != order.begin() && p.Fitnesses[*(at - 1)] > p.Fitnesses[i]) --at;
        order.insert(at, i);
        if (order.size() > count) order.pop_back();
    }
    elites.clear();
    for (std::size_t i : order) elites.push_back(p.Members[i]);
}

}  // namespace

bool Population::NextGeneration(zarn::rng::Source& source) {
    const int proportion = Selection ? Selection->GetParentProportion() : 0;
    // Only logged: parentCount then gives zero parents, and the generation goes on.
    if (proportion <= 0) zarn::dlog::Error("Parent proportion must be positive, not", proportion);
    const int parents = parentCount(Size, proportion);
    GenerateFitness(source);
    if (GoalFitness >= LowFitness) return true;

    elitesInto(*this, order_, elites_);
    if (Selection) {
        Selection->SelectInto(*this, source, next_);
    } else {
        next_.clear();
    }
    // Sized to Size whatever the selection returned, so every place up to Size - 1 exists; new
    // places are empty.
    next_.resize(static_cast<std::size_t>(Size));
    // Elite i takes place i, and the parent there moves just past the parents. With 4 parents and
    // 2 elites, parents 0 and 1 go to places 4 and 5; a parent whose new place would lie past Size
    // is dropped.
    for (std::size_t i = 0; i < elites_.size(); ++i) {
        const std::size_t moved = static_cast<std::size_t>(parents) + i;
        if (moved < next_.size()) next_[moved] = next_[i];
        next_[i] = elites_[i];
    }
    // The members that no place of the next generation holds any more are
    // spares for its children. A member that stood at several places is
    // let go of at all but its last, which then holds it alone.
    std::swap(Members, next_);
    // next_ now holds the old members; a use count of one means no new place holds that member, so
    // CrossoverInto may rebuild it.
    for (IndividualPtr& m : next_) {
        if (m && m.use_count() == 1) {
            spares_.push_back(std::move(m));
        } else {
            m.reset();
        }
    }
    next_.clear();

    // Children start after the parents and the moved parents.
    int filled = std::min(parents + static_cast<int>(elites_.size()), Size);
    if (Pairing) {
        Pairing->PairInto(*this, filled, source, pairs_);
    } else {
        pairs_.clear();
    }
    for (const auto& [a, b] : pairs_) {
        if (filled >= static_cast<int>(Members.size())) break;
        const auto& first = Members[static_cast<std::size_t>(a)];
        const auto& second = Members[static_cast<std::size_t>(b)];
        // A pair that names an empty place leaves the target place as it was, and the next pair
        // still moves on to the next place.
        if (first && second) {
            IndividualPtr spare;
            if (!spares_.empty()) {
                spare = std::move(spares_.back());
                spares_.pop_back();
            }
            // The spare is the most recently dropped member, or none once spares_ is empty.
            Members[static_cast<std::size_t>(filled)] = first->CrossoverInto(*second, std::move(spare), source);
        }
        ++filled;
    }
    // Parents are mutated too, and since places share individuals, a parent that is also an elite
    // changes that elite as well.
    for (std::size_t i = elites_.size(); i < Members.size(); ++i) {
        if (Members[i]) Members[i]->Mutate(source);
    }
    // The elites stay members; the list lets go of them.
    elites_.clear();
    return false;
}

void Population::GenerateFitness(zarn::rng::Source& source) {
    // Only the first Size members are scored; a negative Size scores none.
    const std::size_t count = std::min(Members.size(), static_cast<std::size_t>(std::max(Size, 0)));
    // When there are exactly FitnessTests inputs, every member sees all cases. Otherwise each
    // member gets its own draw of FitnessTests cases, with repetition, from the cases both lists
    // have.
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
        // A negative result counts as the worst, so it can never become the best.
        if (fitness < 0) fitness = WorstFitness;
        Fitnesses[i] = fitness;
        LowFitness = std::min(LowFitness, fitness);
        MaxFitness = std::max(MaxFitness, fitness);
        // Only a strictly lower fitness replaces the best, so the earliest member of a tie is
        // kept; the clone is taken before Mutate can change the member.
        if (Members[i] && (!best_.member || fitness < best_.fitness)) best_ = {Members[i]->Clone(), fitness};
    }
}

std::vector<IndividualPtr> Population::GetElites() const {
    std::vector<std::size_t> order;
    std::vector<IndividualPtr> elites;
    elitesInto(*this, order, elites);
    return elites;
}

std::pair<std::vector<double>, std::vector<double>> Population::Weights(double power) const {
    std::vector<double> weights;
    std::vector<double> sums;
    double sum = 0;
    for (int f : Fitnesses) {
        // The worst member weighs 1 and better ones weigh more: MaxFitness 10, fitness 4 and power
        // 2 give (10 - 4 + 1)^2 = 49.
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
