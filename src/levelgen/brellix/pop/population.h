#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "brellix/pop/individual.h"
#include "brellix/pop/methods.h"
#include "zarn/rng/rng.h"

namespace brellix::pop {

// The fitness that a negative or missing result counts as.
inline constexpr int WorstFitness = 2147483647;

// A best individual and its fitness.
struct Best {
    IndividualPtr member;
    int fitness = WorstFitness;
};

// One deme: a list of members evolved by its own selection and pairing.
struct Population {
    std::vector<IndividualPtr> Members;
    // How many members are evaluated and kept.
    int Size = 0;
    std::shared_ptr<const SMethod> Selection;
    std::shared_ptr<const PMethod> Pairing;
    // Test cases per evaluation: all of them when there are exactly this
    // many, otherwise this many drawn with repetition.
    int FitnessTests = 0;
    Cases TestInputs;
    Cases TestExpected;
    // How many of the best members pass unchanged to the next generation.
    int Elites = 0;
    // One per member, from the last evaluation.
    std::vector<int> Fitnesses;
    int LowFitness = 0;
    int MaxFitness = 0;
    // A lowest fitness at or below it stops the run.
    int GoalFitness = 0;

    // Evaluates, and unless the goal is reached, replaces the members by
    // elites, selected parents and their children, then mutates all but
    // the elites' places. True when the goal was reached: the members and
    // fitnesses then stay as evaluated. The lists a generation works in
    // are the population's own and keep their room, and the members that
    // no place holds any more are kept as spares for later children, so
    // that once they have grown generations allocate nothing of their own.
    bool NextGeneration(zarn::rng::Source& source);
    // Fitness of the first Size members, in member order, on the caller's
    // task: a run is the same for one seed however many cores there are.
    void GenerateFitness(zarn::rng::Source& source);
    // The Elites members of lowest fitness, lower position first on a tie.
    std::vector<IndividualPtr> GetElites() const;
    // Weight of member i = (MaxFitness - Fitnesses[i] + 1) ^ power, and the
    // running sums of the weights.
    std::pair<std::vector<double>, std::vector<double>> Weights(double power) const;
    // The best individual of every evaluation so far, as it was when it was
    // evaluated (a clone, so later mutations do not reach it), with its
    // fitness; the earliest one on a tie. Nothing before an evaluation.
    Best BestMember() const;
    void Print() const;

private:
    Best best_;
    // Lists that every generation reuses: the elites' positions, the
    // elites, the next members, the pairs.
    std::vector<std::size_t> order_;
    std::vector<IndividualPtr> elites_;
    std::vector<IndividualPtr> next_;
    std::vector<std::pair<int, int>> pairs_;
    // Dropped members that nothing else holds, for CrossoverInto.
    std::vector<IndividualPtr> spares_;
};

}  // namespace brellix::pop
