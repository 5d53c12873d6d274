#include "stat/track.h"

#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

// The time from the statistic's start to now, using the start up; nothing
// when it is not running. Under statTimeLock.
std::optional<std::chrono::nanoseconds> takeElapsedLocked(const std::string& name, zarn::timing::TimePoint now) {
    auto it = statTimes.find(name);
    if (it == statTimes.end() || !it->second.running) return std::nullopt;
    it->second.running = false;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now - it->second.start);
}

// Adds an ended period to its total and logs the new total.
void addPeriod(const std::string& name, std::chrono::nanoseconds elapsed) {
    const std::int64_t total = addToTotal(name, elapsed.count());
    zarn::dlog::Info("Stats map updated: ", name, ":", total);
}

}  // namespace

int TrackStats(zarn::event::CID, const std::any& payload) {
    const Stat* stat = zarn::event::Payload<Stat>(payload);
    if (!stat) return zarn::event::KeepBinding;
    const std::int64_t total = addToTotal(stat->Name, stat->Inc);
    zarn::dlog::Info("Statisitcs map updated: ", stat->Name, ":", total);
    return zarn::event::KeepBinding;
}

zarn::event::Bindable TrackTimeStats(zarn::Epoch scene) {
    return [scene](zarn::event::CID, const std::any& payload) {
        const TimedStat* timed = zarn::event::Payload<TimedStat>(payload);
        if (!timed) return zarn::event::KeepBinding;
        std::optional<std::chrono::nanoseconds> elapsed;
        {
            std::lock_guard lock(statTimeLock);
            // Asked under the lock CloseTimed takes, after the epoch moved
            // on: a switch that comes first is closed there, and one that
            // comes after sees its scene over.
            if (zarn::SceneEpoch() != scene) return zarn::event::KeepBinding;
            if (timed->On) {
                statTimes[timed->Name] = Timing{zarn::timing::Now(), true};
                return zarn::event::KeepBinding;
            }
            elapsed = takeElapsedLocked(timed->Name, zarn::timing::Now());
        }
        if (!elapsed) {
            zarn::dlog::Warn("Timed statistic switched off without being on:", timed->Name);
            return zarn::event::KeepBinding;
        }
        addPeriod(timed->Name, *elapsed);
        return zarn::event::KeepBinding;
    };
}

void CloseTimed(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::chrono::nanoseconds>> ended;
    {
        std::lock_guard lock(statTimeLock);
        const zarn::timing::TimePoint now = zarn::timing::Now();
        for (const std::string& name : names) {
            if (const auto elapsed = takeElapsedLocked(name, now)) ended.emplace_back(name, *elapsed);
        }
    }
    for (const auto& [name, elapsed] : ended) addPeriod(name, elapsed);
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
