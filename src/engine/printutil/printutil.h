#pragma once

#include <span>
#include <string>

// Compact real lists for the genetic-algorithm logs.
namespace printutil {

// "1, 2.5, 1.2346e+05, ∞": 5 significant digits in general notation, the
// largest finite real as "∞" (and its negative as "-∞"), since the
// algorithms use it to mean "unbounded"; true infinities print +Inf / -Inf.
std::string Stringf64(std::span<const double> values);

}  // namespace printutil
