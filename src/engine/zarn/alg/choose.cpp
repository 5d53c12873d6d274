/*
 * Makes weighted random choices from suffix sums: RemainingSums gives, for each index, the total
 * weight from it to the end, so entry 0 is the whole total. WeightedChoose walks the list once and
 * takes each index by its share of what remains. CumWeightedChooseOne bisects the sums to draw a
 * single index, and ChooseX and CumWeightedFromMap build on it. UniqueChooseX pops n indices from
 * an stwHeap built from the weights. Every draw comes from the source passed in, so one seed
 * replays the same choices.
 */
#include "zarn/alg/choose.h"

#include <algorithm>
#include <cstddef>

#include "zarn/alg/stwheap.h"
#include "zarn/dlog/dlog.h"

namespace zarn::alg {

std::vector<double> RemainingSums(std::span<const double> weights) {
    std::vector<double> remaining(weights.size());
    double sum = 0;
    // Counting down lets each entry add its weight to the sum after it: [1, 2, 3] gives [6, 5, 3].
    for (std::size_t i = weights.size(); i-- > 0;) {
        sum += weights[i];
        remaining[i] = sum;
    }
    return remaining;
}

Result<std::vector<int>> WeightedChoose(std::span<const double> weights, int toChoose, rng::Source& source) {
    if (toChoose < 0) return std::unexpected(Error("Tried to choose a negative number of items"));
    const std::vector<double> remaining = RemainingSums(weights);
    const auto n = static_cast<std::ptrdiff_t>(weights.size());
    std::vector<int> chosen(static_cast<std::size_t>(toChoose));
    for (std::ptrdiff_t i = 0; toChoose > 0; ++i) {
        const std::ptrdiff_t left = n - i;
        // With fewer indices left than are still wanted, the weights are used up; an empty list
        // and a positive toChoose fail at once.
        if (left < toChoose) return std::unexpected(Error("Tried to choose too many items from a slice"));
        // Once the odds reach 1 no draw is made, so the sequence of draws is
        // part of what a seed replays.
        const bool take = left == toChoose ||
                          source.Float64() < static_cast<double>(toChoose) / remaining[static_cast<std::size_t>(i)];
        if (take) {
            chosen[static_cast<std::size_t>(toChoose - 1)] = static_cast<int>(i);
            --toChoose;
        }
    }
    return chosen;
}

int CumWeightedChooseOne(std::span<const double> remaining, rng::Source& source) {
    if (remaining.empty()) {
        dlog::Warn("Weighted choice from an empty list");
        return -1;
    }
    // r is spread over the total, and the answer is the i with remaining[i + 1] <= r <=
    // remaining[i]. For sums [6, 5, 3] and r = 4, i starts at 1, 4 is not above 5, and 3 <= 4, so
    // index 1 (weight 2) is returned.
    const double r = remaining[0] * source.Float64();
    const std::size_t last = remaining.size() - 1;
    std::size_t lower = 0;
    std::size_t upper = last;
    std::size_t i = remaining.size() / 2;
    // Each step narrows [lower, upper]; a step that cannot move (only a list
    // that is not descending gets there) settles on i rather than spinning.
    while (true) {
        std::size_t next = 0;
        if (r > remaining[i]) {
            if (i == 0) return 0;
            if (r <= remaining[i - 1]) return static_cast<int>(i - 1);
            upper = i;
            next = (lower + i) / 2;
        } else {
            if (i == last || remaining[i + 1] <= r) return static_cast<int>(i);
            lower = i;
            next = (upper + i + 1) / 2;
        }
        if (next == i) return static_cast<int>(i);
        i = next;
    }
}

std::vector<int> ChooseX(std::span<const double> weights, int n, rng::Source& source) {
    std::vector<int> chosen;
    if (n <= 0) return chosen;
    const bool anyPositive = std::any_of(weights.begin(), weights.end(), [](double w) { return w > 0; });
    const std::vector<double> remaining = RemainingSums(weights);
    // remaining[0] is the total. Negative weights can cancel a positive one, and the negated test
    // also rejects a NaN total.
    if (!anyPositive || !(remaining[0] > 0)) {
        // Every draw would land on a zero weight and be drawn again forever.
        dlog::Warn("ChooseX needs a positive weight; choosing nothing");
        return chosen;
    }
    chosen.reserve(static_cast<std::size_t>(n));
    while (static_cast<int>(chosen.size()) < n) {
        int index = CumWeightedChooseOne(remaining, source);
        while (weights[static_cast<std::size_t>(index)] == 0) index = CumWeightedChooseOne(remaining, source);
        chosen.push_back(index);
    }
    return chosen;
}

std::vector<int> UniqueChooseX(std::span<const double> weights, int n, rng::Source& source) {
    std::vector<int> chosen;
    if (n <= 0) return chosen;
    stwHeap heap = newSTWHeap(weights);
    chosen.reserve(static_cast<std::size_t>(n));
    // All n draws share the one heap built from the weights, so each Pop sees what earlier pops
    // left.
    for (int k = 0; k < n; ++k) chosen.push_back(heap.Pop(source));
    return chosen;
}

int CumWeightedFromMap(const std::map<int, double>& weights, rng::Source& source) {
    if (weights.empty()) {
        dlog::Warn("Weighted choice from an empty map");
        return -1;
    }
    std::vector<int> keys;
    std::vector<double> values;
    keys.reserve(weights.size());
    values.reserve(weights.size());
    // std::map iterates keys in ascending order, so keys and values line up index for index.
    for (const auto& [key, value] : weights) {
        keys.push_back(key);
        values.push_back(value);
    }
    const int index = CumWeightedChooseOne(RemainingSums(values), source);
    // CumWeightedChooseOne gives -1 only for an empty list, and the map was checked to be
    // non-empty above.
    return keys[static_cast<std::size_t>(index)];
}

}  // namespace zarn::alg
