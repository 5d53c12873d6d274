/*
 * Formats lists of doubles as comma-separated text for logs, with special spellings for unbounded
 * and non-finite values.
 */
#include "printutil/printutil.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace printutil {

namespace {

void AppendValue(std::string& out, double value) {
    constexpr double kMax = std::numeric_limits<double>::max();
    // These exact tests come before isinf because the largest finite double is not infinite.
    if (value == kMax) {
        out += "\u221e";
    } else if (value == -kMax) {
        out += "-\u221e";
    } else if (std::isinf(value)) {
        out += value > 0 ? "+Inf" : "-Inf";
    } else if (std::isnan(value)) {
        out += "NaN";
    } else {
        char buffer[32];
        // For example, 123456 gives "1.2346e+05". The 32-byte buffer holds any %.5g result, and a
        // failed format appends nothing.
        const int n = std::snprintf(buffer, sizeof buffer, "%.5g", value);
        if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::string Stringf64(std::span<const double> values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out += ", ";
        AppendValue(out, values[i]);
    }
    return out;
}

}  // namespace printutil
