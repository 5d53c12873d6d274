#pragma once

#include <memory>
#include <vector>

#include "zarn/rng/rng.h"

// What the genetic-algorithm library asks of the things it evolves. Lower
// fitness is better throughout. Members are handled by reference: selection
// and elitism copy pointers, so one individual may stand at several places
// of a population, and mutating it at one place changes it at all of them.
namespace brellix::pop {

// Test cases: one list of reals per case.
using Cases = std::vector<std::vector<double>>;

class Individual;
using IndividualPtr = std::shared_ptr<Individual>;

class Individual {
public:
    virtual ~Individual() = default;

    virtual bool CanCrossover(const Individual& other) const = 0;
    // A new child of this individual and other; may draw from source.
    virtual IndividualPtr Crossover(const Individual& other, zarn::rng::Source& source) const = 0;
    // The same child with the same draws, built in spare when the kind can
    // reuse it: spare is a dropped member that nothing else holds, so a
    // generation can make its children in the last one's leftovers instead
    // of allocating. By default a new child from Crossover.
    virtual IndividualPtr CrossoverInto(const Individual& other, IndividualPtr spare, zarn::rng::Source& source) const {
        (void)spare;
        return Crossover(other, source);
    }
    // Lower is better; a negative fitness counts as the worst.
    virtual int Fitness(const Cases& inputs, const Cases& expected) const = 0;
    // Changes the individual in place.
    virtual void Mutate(zarn::rng::Source& source) = 0;
    // Writes the individual to standard output.
    virtual void Print() const = 0;
    // A copy that shares nothing mutable with this one, so that later
    // mutations of any member leave it as it is. The library keeps the best
    // individual it evaluated this way.
    virtual IndividualPtr Clone() const = 0;
};

}  // namespace brellix::pop
