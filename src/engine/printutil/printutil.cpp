#include "printutil/printutil.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace printutil {

namespace {

void AppendValue(std::string& out, double value) {
    constexpr double kMax = std::numeric_limits<double>::max();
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

std::string Printable(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            out += c;
        } else {
            out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
        }
    }
    return out;
}

}  // namespace printutil
