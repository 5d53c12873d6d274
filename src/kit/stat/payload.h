#pragma once

#include <cstdint>
#include <string>

// What a statistic's event carries. Each statistic is an event named after
// it; the trackers add the payloads up.
namespace stat_ {

// A counted occurrence: Inc is added to the statistic's total.
struct Stat {
    std::string Name;
    std::int64_t Inc = 0;

    bool operator==(const Stat&) const = default;
};

// A timed statistic switched on or off: the time between an on and the next
// off is added to its total, in nanoseconds.
struct TimedStat {
    std::string Name;
    bool On = false;

    bool operator==(const TimedStat&) const = default;
};

}  // namespace stat_
