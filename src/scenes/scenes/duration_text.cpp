/*
 * Formats a duration by choosing a unit from its magnitude. Decimal then splits the unsigned count
 * into a whole part and a fraction, dropping trailing zeros.
 */
#include "scenes/duration_text.h"

#include <cstdint>

namespace scenes {

namespace {

// v / 10^digits with the fraction's trailing zeros (and a bare point)
// left out.
std::string Decimal(std::uint64_t v, int digits) {
    std::uint64_t scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    std::string fraction;
    std::uint64_t rest = v % scale;
    // Digits are read from the lowest upward, and zeros are skipped until the first nonzero digit.
    // Decimal(1500000, 6) has a remainder of 500000, so it keeps only "5" and returns "1.5".
    for (int i = 0; i < digits; ++i, rest /= 10) {
        const char digit = static_cast<char>('0' + rest % 10);
        if (digit != '0' || !fraction.empty()) fraction.insert(fraction.begin(), digit);
    }
    std::string text = std::to_string(v / scale);
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

}  // namespace

std::string DurationString(std::chrono::nanoseconds d) {
    const std::int64_t n = d.count();
    if (n == 0) return "0s";
    // Unsigned, so the most negative duration has a magnitude too.
    const std::uint64_t u = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string text;
    if (u < 1'000) {
        text = std::to_string(u) + "ns";
    } else if (u < 1'000'000) {
        text = Decimal(u, 3) + "µs";
    } else if (u < 1'000'000'000) {
        text = Decimal(u, 6) + "ms";
    } else {
        const std::uint64_t wholeSeconds = u / 1'000'000'000;
        const std::uint64_t minutes = wholeSeconds / 60;
        const std::uint64_t hours = minutes / 60;
        // Only the seconds within the current minute are kept, with nanosecond digits. For 90.5 s,
        // 90500000000 % 60000000000 = 30500000000, which prints as "30.5"; with minutes = 1 the
        // result is "1m30.5s".
        text = Decimal(u % 60'000'000'000, 9) + "s";
        // Minutes wrap at 60 because the hours are shown separately.
        if (minutes > 0) text = std::to_string(minutes % 60) + "m" + text;
        if (hours > 0) text = std::to_string(hours) + "h" + text;
    }
    return n < 0 ? "-" + text : text;
}

}  // namespace scenes
