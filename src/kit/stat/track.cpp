#include "stat/track.h"

#include <chrono>
#include <limits>
#include <mutex>
#include <optional>

#include "stat/payload.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/payload.h"

namespace stat_ {

namespace {

struct Timing {
    zarn::timing::TimePoint start;
    // An off uses the start up; only a new on makes it count again.
    bool running = false;
};

std::mutex statLock;
std::map<std::string, std::int64_t> statistics;  // guarded by statLock

std::mutex statTimeLock;
std::map<std::string, Timing> statTimes;  // guarded by statTimeLock

// Adds to a total under statLock and returns the new total. A total that
// would leave the 64-bit range stays at its end instead of wrapping.
std::int64_t addToTotal(const std::string& name, std::int64_t amount) {
    std::lock_guard lock(statLock);
    std::int64_t& total = statistics[name];
    std::int64_t sum = 0;
    if (__builtin_add_overflow(total, amount, &sum)) {
        sum = amount > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    total = sum;
    return sum;
}

// The time since the statistic's start, using the start up; nothing when it
// is not running.
std::optional<std::chrono::nanoseconds> takeElapsed(const std::string& name) {
    std::lock_guard lock(statTimeLock);
    auto it = statTimes.find(name);
    if (it == statTimes.end() || !it->second.running) return std::nullopt;
    it->second.running = false;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(zarn::timing::Now() - it->second.start);
}

}  // namespace

int TrackStats(zarn::event::CID, const std::any& payload) {
    const Stat* stat = zarn::event::Payload<Stat>(payload);
    if (!stat) return zarn::event::KeepBinding;
    const std::int64_t total = addToTotal(stat->Name, stat->Inc);
    zarn::dlog::Info("Statisitcs map updated: ", stat->Name, ":", total);
    return zarn::event::KeepBinding;
}

int TrackTimeStats(zarn::event::CID, const std::any& payload) {
    const TimedStat* timed = zarn::event::Payload<TimedStat>(payload);
    if (!timed) return zarn::event::KeepBinding;
    if (timed->On) {
        std::lock_guard lock(statTimeLock);
        statTimes[timed->Name] = Timing{zarn::timing::Now(), true};
        return zarn::event::KeepBinding;
    }
    const auto elapsed = takeElapsed(timed->Name);
    if (!elapsed) {
        zarn::dlog::Warn("Timed statistic switched off without being on:", timed->Name);
        return zarn::event::KeepBinding;
    }
    const std::int64_t total = addToTotal(timed->Name, elapsed->count());
    zarn::dlog::Info("Stats map updated: ", timed->Name, ":", total);
    return zarn::event::KeepBinding;
}

std::map<std::string, std::int64_t> Statistics() {
    std::lock_guard lock(statLock);
    return statistics;
}

std::int64_t Statistic(const std::string& name) {
    std::lock_guard lock(statLock);
    auto it = statistics.find(name);
    return it == statistics.end() ? 0 : it->second;
}

std::map<std::string, zarn::timing::TimePoint> StatTimes() {
    std::lock_guard lock(statTimeLock);
    std::map<std::string, zarn::timing::TimePoint> starts;
    for (const auto& [name, timing] : statTimes) starts.emplace(name, timing.start);
    return starts;
}

}  // namespace stat_
