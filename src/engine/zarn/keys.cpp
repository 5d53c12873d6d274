#include "zarn/keys.h"

#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>

#include "zarn/rwlock.h"

namespace zarn {
namespace {

// Held times come from the press instant rather than from a task adding up
// elapsed time, so nothing has to run while keys are held and a reading is
// exact to the clock.
struct KeyStore {
    WriterPreferringMutex keyLock;
    std::set<std::string, std::less<>> keyState;  // present only while down
    WriterPreferringMutex durationLock;
    std::map<std::string, KeyClock::time_point, std::less<>> keyDurations;  // press instants
};

KeyStore& Store() {
    // Never destroyed: the input task may still write while the process ends.
    static auto* store = new KeyStore;
    return *store;
}

}  // namespace

bool IsDown(const std::string& name) {
    auto& s = Store();
    std::shared_lock keys(s.keyLock);
    return s.keyState.contains(name);
}

std::pair<bool, std::chrono::nanoseconds> heldAt(const std::string& name, KeyClock::time_point now) {
    auto& s = Store();
    std::shared_lock keys(s.keyLock);
    if (!s.keyState.contains(name)) return {false, std::chrono::nanoseconds{0}};
    std::shared_lock durations(s.durationLock);
    auto it = s.keyDurations.find(name);
    if (it == s.keyDurations.end() || now < it->second) return {true, std::chrono::nanoseconds{0}};
    return {true, std::chrono::duration_cast<std::chrono::nanoseconds>(now - it->second)};
}

std::pair<bool, std::chrono::nanoseconds> IsHeld(const std::string& name) { return heldAt(name, timing::Now()); }

void setDown(const std::string& name, KeyClock::time_point pressed) {
    auto& s = Store();
    std::unique_lock keys(s.keyLock);
    s.keyState.insert(name);
    std::unique_lock durations(s.durationLock);
    s.keyDurations.try_emplace(name, pressed);
}

void setUp(const std::string& name) {
    auto& s = Store();
    std::unique_lock keys(s.keyLock);
    std::unique_lock durations(s.durationLock);
    s.keyState.erase(name);
    s.keyDurations.erase(name);
}

}  // namespace zarn
