#pragma once

#include <memory>
#include <vector>

#include "brellix/pop/individual.h"
#include "structure/goody.h"
#include "zarn/rng/rng.h"

// Candidate item lists for the genetic algorithm that stocks a level.
namespace structure {

// One record shared by every candidate of a run.
struct GoodyOptions {
    // The total value that a level's items aim at.
    double GoalTotalFitness = 0;
    // Chances per mutation.
    double RemovalMutationChance = 0;
    double AdditionMutationChance = 0;
    double ModMutationChance = 0;
    double ReplaceMutationChance = 0;
    // Bounds on the number of goodies.
    int MaxSize = 0;
    int MinSize = 0;
};

// A candidate: the goodies a level would get.
class GoodyAssignment final : public brellix::pop::Individual {
public:
    GoodyAssignment(std::vector<Goody> goodies, std::shared_ptr<const GoodyOptions> opt)
        : goodies(std::move(goodies)), opt(std::move(opt)) {}

    // Ignores the cases: the fitness is GoodyFitness of the candidate.
    int Fitness(const brellix::pop::Cases& inputs, const brellix::pop::Cases& expected) const override;
    // Removal, addition, replacement, then modification, each with its own
    // chance; one draw decides the four, then the chosen ones draw in turn.
    void Mutate(zarn::rng::Source& source) override;
    // One goody out at a drawn position, unless only MinSize are left.
    void RemoveMutate(zarn::rng::Source& source);
    // One new goody at the end, unless MaxSize are there.
    void AddMutate(zarn::rng::Source& source);
    // A new goody in place of one at a drawn position.
    void ReplaceMutate(zarn::rng::Source& source);
    // One parameter of one goody drawn anew between its bounds.
    void ModMutate(zarn::rng::Source& source);
    // One-point crossover of the goodies with other's; the child is as long
    // as other and its goodies share their parameters with the parents'.
    // Another kind of individual gives a child of this candidate's goodies.
    brellix::pop::IndividualPtr Crossover(const brellix::pop::Individual& other,
                                          zarn::rng::Source& source) const override;
    // The same child written into spare's goodies when spare is a candidate
    // held by nothing else.
    brellix::pop::IndividualPtr CrossoverInto(const brellix::pop::Individual& other, brellix::pop::IndividualPtr spare,
                                              zarn::rng::Source& source) const override;
    bool CanCrossover(const brellix::pop::Individual& other) const override;
    // "Goody Assignment" on a line of standard output.
    void Print() const override;
    brellix::pop::IndividualPtr Clone() const override;

    std::vector<Goody> goodies;
    std::shared_ptr<const GoodyOptions> opt;
};

// |goal - total value| (integer part) + 80 - 10 x the distinct kinds: lower
// is better, 0 only with all eight kinds and a total within 1 of the goal.
int GoodyFitness(const GoodyAssignment& candidate);

// No candidate of the options does better: 80 - 10 x the most kinds that
// MaxSize goodies can hold, reached with that many kinds and a total within
// 1 of the goal.
int LeastGoodyFitness(const GoodyOptions& opt);

// MinSize + a draw below MaxSize - MinSize goodies (MinSize when equal).
std::shared_ptr<GoodyAssignment> GenerateGoodyAssignment(const std::shared_ptr<const GoodyOptions>& opt,
                                                         zarn::rng::Source& source);
std::vector<brellix::pop::IndividualPtr> GeneratePopulation(const std::shared_ptr<const GoodyOptions>& opt,
                                                            int popSize, zarn::rng::Source& source);

}  // namespace structure
