/*
 * Rounds to the nearest int with halves away from zero (2.5 gives 3, -2.5 gives -3), turns NaN
 * into 0 and clamps anything beyond int's range.
 */
#include "zarn/alg/round.h"

#include <cmath>
#include <limits>

namespace zarn::alg {

int RoundF64(double f) {
    const double r = f < 0 ? std::ceil(f - 0.5) : std::floor(f + 0.5);
    if (std::isnan(r)) return 0;
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

}  // namespace zarn::alg
