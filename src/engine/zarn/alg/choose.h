#pragma once

#include <map>
#include <span>
#include <vector>

#include "zarn/rng/rng.h"
#include "zarn/zarnerr/zarnerr.h"

// Weighted random choices. Each draws from the process-wide source unless a
// generator is passed in.
namespace zarn::alg {

// toChoose distinct indices in one pass: index i is taken when a draw falls
// below toChoose / (weights from i to the end), or when exactly toChoose
// indices are left. The result is filled from the back, so the first index
// taken ends up last: [1, 1, 1] choosing 3 gives [2, 1, 0]. Asking for more
// than the list holds gives the error "Tried to choose too many items from a
// slice"; a negative count is an error too.
Result<std::vector<int>> WeightedChoose(std::span<const double> weights, int toChoose,
                                        rng::Source& source = rng::Shared());

// n indices drawn independently with probability weight / total; a weight of
// 0 is never returned. Without a positive weight nothing can be drawn: that
// warns and gives an empty list.
std::vector<int> ChooseX(std::span<const double> weights, int n, rng::Source& source = rng::Shared());

// n distinct indices, each draw in proportion to the weights still in play;
// -1 (with a warning) for each draw after the positive weights are used up.
std::vector<int> UniqueChooseX(std::span<const double> weights, int n,
                               rng::Source& source = rng::Shared());

// One index from remaining sums (entry i = sum of weights i..end, so entry 0
// is the total), by bisection: index i comes with probability weight i /
// total. An empty list warns and gives -1.
int CumWeightedChooseOne(std::span<const double> remaining, rng::Source& source = rng::Shared());

// One key with probability value / sum of values. Keys are taken in
// ascending order, so one seed gives one key. An empty map warns and gives -1.
int CumWeightedFromMap(const std::map<int, double>& weights, rng::Source& source = rng::Shared());

// remaining[i] = weights[i] + ... + weights[end].
std::vector<double> RemainingSums(std::span<const double> weights);

}  // namespace zarn::alg
