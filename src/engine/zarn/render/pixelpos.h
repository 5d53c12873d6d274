#pragma once

#include <cmath>
#include <limits>

// Real positions become pixels by truncation toward zero. Positions come from
// game maths that can overflow or go NaN; a plain cast would then be
// undefined, so out-of-range values saturate and NaN gives 0.
namespace zarn::render {

inline int ToPixel(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace zarn::render
