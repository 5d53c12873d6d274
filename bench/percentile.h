#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace benchsupport {

// The value below which the given share of the samples lies (nearest rank).
inline double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0;
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1) + 0.5);
    std::ranges::nth_element(samples, samples.begin() + static_cast<std::ptrdiff_t>(rank));
    return samples[rank];
}

}  // namespace benchsupport
