/*
 * Out-of-line behaviour of the constant and uniform real ranges.
 */
#include "floatrange/floatrange.h"

#include <algorithm>

namespace floatrange {

RangePtr Constant::Mult(double f) const { return std::make_shared<Constant>(value_ * f); }

double LinearFloatRange::EnforceRange(double f) const {
    if (InRange(f)) return f;
    // The ends are sorted first, so with Max 1 and Min 3, 0 clamps to 1 and 5 clamps to 3.
    const double low = std::min(Max, Min);
    const double high = std::max(Max, Min);
    return f <= low ? low : high;
}

bool LinearFloatRange::InRange(double f) const { return (f > Min) == (f < Max); }

RangePtr LinearFloatRange::Mult(double f) const { return std::make_shared<LinearFloatRange>(Max * f, Min * f); }

double LinearFloatRange::Poll(zarn::rng::Source& source) const { return source.Float64() * (Max - Min) + Min; }

RangePtr NewConstant(double value) { return std::make_shared<Constant>(value); }

// The arguments are swapped into the constructor's (max, min) order, so min lands in Min.
RangePtr NewLinear(double min, double max) { return std::make_shared<LinearFloatRange>(max, min); }

}  // namespace floatrange
