/*
 * Keeps the scene epoch, starting at 1, behind one mutex; ending an epoch increments the counter
 * and wakes every SleepInEpoch waiter through a condition variable.
 */
#include "zarn/epoch.h"

#include <condition_variable>
#include <mutex>

namespace zarn {
namespace {

struct EpochState {
    std::mutex mutex;
    std::condition_variable ended;
    Epoch current = 1;
};

EpochState& State() {
    static auto* state = new EpochState;
    return *state;
}

}  // namespace

Epoch SceneEpoch() {
    std::lock_guard lock(State().mutex);
    return State().current;
}

void EndSceneEpoch() {
    {
        std::lock_guard lock(State().mutex);
        ++State().current;
    }
    State().ended.notify_all();
}

bool SleepInEpoch(Epoch epoch, std::chrono::steady_clock::duration duration) {
    auto& state = State();
    auto deadline = std::chrono::steady_clock::now() + duration;
    std::unique_lock lock(state.mutex);
    state.ended.wait_until(lock, deadline, [&] { return state.current != epoch; });
    // Also returns false at once when the epoch given was already stale.
    return state.current == epoch;
}

}  // namespace zarn
