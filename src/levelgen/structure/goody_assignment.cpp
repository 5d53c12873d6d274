/*
 * Scores and evolves candidate item lists for a genetic chooser. All candidates share one
 * GoodyOptions through opt, which sets the size limits, mutation chances and goal value. Fitness
 * adds the gap to the goal total to a penalty that shrinks with each distinct kind held. A
 * mutation may remove, add, replace or re-draw one parameter in place. Crossover builds a child
 * from two parents' lists, either fresh or inside a spare individual that no one else holds.
 */
#include "structure/goody_assignment.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <iostream>
#include <optional>
#include <typeinfo>

#include "brellix/cross/point.h"
#include "structure/mutation_odds.h"

namespace structure {

namespace {

// Uniform in [0, size). Every caller first makes sure size is above 0.
std::size_t drawPosition(std::size_t size, zarn::rng::Source& source) {
    return static_cast<std::size_t>(source.Intn(static_cast<std::int64_t>(size)));
}

// The odds of the options' chances. A run mutates with one set of chances
// throughout, so each thread keeps the last odds it used and makes them anew
// only when the chances differ.
const MutationOdds& oddsOf(const GoodyOptions& opt) {
    // Each thread caches the last odds it built. The returned reference stays valid until this
    // thread calls again with different chances.
    thread_local std::optional<MutationOdds> last;
    if (!last || !last->Same(opt.RemovalMutationChance, opt.AdditionMutationChance, opt.ReplaceMutationChance,
                             opt.ModMutationChance)) {
        last.emplace(opt.RemovalMutationChance, opt.AdditionMutationChance, opt.ReplaceMutationChance,
                     opt.ModMutationChance);
    }
    return *last;
}

// The most goodies a candidate can have: the room its list is given, so
// that additions never move it.
std::size_t roomFor(const GoodyOptions* opt) {
    // A null opt or a negative MaxSize gives 0.
    return opt ? static_cast<std::size_t>(std::max(opt->MaxSize, 0)) : 0;
}

}  // namespace

// Lower is better. For a goal of 200 with a ration (40), ammo (15) and a grenade (10), the total
// is 65, so the score is 135 + 80 - 30 = 185. Duplicate kinds count once through the bit mask, and
// eight distinct kinds cancel the 80.
int GoodyFitness(const GoodyAssignment& candidate) {
    double total = 0;
    unsigned seen = 0;
    for (const Goody& g : candidate.goodies) {
        total += g.Rate();
        if (g.typ >= 0 && g.typ < GoodyKinds) seen |= 1u << g.typ;
    }
    const int kinds = std::popcount(seen);
    const double goal = candidate.opt ? candidate.opt->GoalTotalFitness : 0;
    return static_cast<int>(std::abs(goal - total)) + 80 - 10 * kinds;
}

// The score a candidate gets with a zero gap and min(MaxSize, 8) distinct kinds. For example,
// MaxSize 3 gives 50.
int LeastGoodyFitness(const GoodyOptions& opt) { return 80 - 10 * std::clamp(opt.MaxSize, 0, GoodyKinds); }

int GoodyAssignment::Fitness(const brellix::pop::Cases&, const brellix::pop::Cases&) const {
    return GoodyFitness(*this);
}

// When several mutations fire together, they run in the order remove, add, replace, modify.
void GoodyAssignment::Mutate(zarn::rng::Source& source) {
    // The four chances are independent; one uniform decides all of them,
    // since the chooser mutates every candidate of every generation and
    // draws dominate its time.
    const MutationChoice choice = oddsOf(*opt).Decide(source.Float64());
    if (choice.remove) RemoveMutate(source);
    if (choice.add) AddMutate(source);
    if (choice.replace) ReplaceMutate(source);
    if (choice.modify) ModMutate(source);
}

void GoodyAssignment::RemoveMutate(zarn::rng::Source& source) {
    // A list at or below MinSize loses nothing.
    if (static_cast<int>(goodies.size()) <= opt->MinSize || goodies.empty()) return;
    goodies.erase(goodies.begin() + static_cast<std::ptrdiff_t>(drawPosition(goodies.size(), source)));
}

void GoodyAssignment::AddMutate(zarn::rng::Source& source) {
    // Appends only while the list is below MaxSize.
    if (static_cast<int>(goodies.size()) >= opt->MaxSize) return;
    goodies.push_back(NewGoody(source));
}

void GoodyAssignment::ReplaceMutate(zarn::rng::Source& source) {
    if (goodies.empty()) return;
    const std::size_t at = drawPosition(goodies.size(), source);
    goodies[at] = NewGoody(source);
}

void GoodyAssignment::ModMutate(zarn::rng::Source& source) {
    if (goodies.empty()) return;
    Goody& g = goodies[drawPosition(goodies.size(), source)];
    const brellix::env::F& min = g.min();
    const brellix::env::F& max = g.max();
    // Capped by both the parameter count and the bounds' size. A goody with more parameters than
    // bounds only has positions inside the bounds mutated, and a kind with empty bounds is
    // skipped.
    const std::size_t params = std::min(g.vars.size(), min.size());
    if (params == 0) return;
    const std::size_t p = drawPosition(params, source);
    // The new value is uniform between the bounds. It is written into the goody's cells, which
    // copies of it share.
    g.vars[p] = min[p] + (max[p] - min[p]) * source.Float64();
}

brellix::pop::IndividualPtr GoodyAssignment::Crossover(const brellix::pop::Individual& other,
                                                       zarn::rng::Source& source) const {
    // The class is final, so comparing the dynamic type is the cheap,
    // exact test; the chooser makes a child this way 130,000 times a level.
    if (typeid(other) != typeid(GoodyAssignment)) return std::make_shared<GoodyAssignment>(goodies, opt);
    const auto& mate = static_cast<const GoodyAssignment&>(other);
    std::vector<Goody> child;
    // Reserving MaxSize up front lets later additions fit without reallocating.
    child.reserve(roomFor(opt.get()));
    brellix::cross::PointCrossoverInto(goodies, mate.goodies, 1, source, child);
    return std::make_shared<GoodyAssignment>(std::move(child), opt);
}

brellix::pop::IndividualPtr GoodyAssignment::CrossoverInto(const brellix::pop::Individual& other,
                                                           brellix::pop::IndividualPtr spare,
                                                           zarn::rng::Source& source) const {
    // The spare is reused only when this is its sole owner, so no other holder sees it change.
    // Otherwise this falls back to a fresh Crossover.
    brellix::pop::Individual* reusable = spare.use_count() == 1 ? spare.get() : nullptr;
    if (!reusable || typeid(*reusable) != typeid(GoodyAssignment) || typeid(other) != typeid(GoodyAssignment)) {
        return Crossover(other, source);
    }
    auto& child = static_cast<GoodyAssignment&>(*reusable);
    child.goodies.reserve(roomFor(opt.get()));
    brellix::cross::PointCrossoverInto(goodies, static_cast<const GoodyAssignment&>(other).goodies, 1, source,
                                       child.goodies);
    // The child takes this parent's options.
    child.opt = opt;
    return spare;
}

bool GoodyAssignment::CanCrossover(const brellix::pop::Individual& other) const {
    return dynamic_cast<const GoodyAssignment*>(&other) != nullptr;
}

void GoodyAssignment::Print() const { std::cout << "Goody Assignment\n"; }

// Unlike crossover, each goody is cloned here, so the copy never shares parameter cells with the
// original.
brellix::pop::IndividualPtr GoodyAssignment::Clone() const {
    std::vector<Goody> copies;
    copies.reserve(goodies.size());
    for (const Goody& g : goodies) copies.push_back(g.Clone());
    return std::make_shared<GoodyAssignment>(std::move(copies), opt);
}

std::shared_ptr<GoodyAssignment> GenerateGoodyAssignment(const std::shared_ptr<const GoodyOptions>& opt,
                                                         zarn::rng::Source& source) {
    // The count is MinSize plus a draw from 0..spread-1. MinSize 2 with MaxSize 6 gives 2 to 5,
    // and spread 0 or below gives MinSize. A negative count leaves the list empty.
    const int spread = opt->MaxSize - opt->MinSize;
    const int count = opt->MinSize + (spread > 0 ? static_cast<int>(source.Intn(spread)) : 0);
    std::vector<Goody> goodies;
    goodies.reserve(std::max(static_cast<std::size_t>(std::max(count, 0)), roomFor(opt.get())));
    for (int i = 0; i < count; ++i) goodies.push_back(NewGoody(source));
    return std::make_shared<GoodyAssignment>(std::move(goodies), opt);
}

std::vector<brellix::pop::IndividualPtr> GeneratePopulation(const std::shared_ptr<const GoodyOptions>& opt,
                                                            int popSize, zarn::rng::Source& source) {
    std::vector<brellix::pop::IndividualPtr> members;
    // A popSize of 0 or below gives an empty population.
    for (int i = 0; i < popSize; ++i) members.push_back(GenerateGoodyAssignment(opt, source));
    return members;
}

}  // namespace structure
