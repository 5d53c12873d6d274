#include "zarn/epoch.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace zarn {
namespace {

struct EpochState {
    std::mutex mutex;
    std::condition_variable ended;
    Epoch current = 1;
    // Closed at the end of the current epoch.
    std::shared_ptr<Chan<bool>> endCh = std::make_shared<Chan<bool>>();
    // Stands for every ended epoch.
    std::shared_ptr<Chan<bool>> closedCh = [] {
        auto ch = std::make_shared<Chan<bool>>();
        ch->Close();
        return ch;
    }();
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
    auto& state = State();
    std::shared_ptr<Chan<bool>> ended;
    {
        std::lock_guard lock(state.mutex);
        ++state.current;
        ended = std::exchange(state.endCh, std::make_shared<Chan<bool>>());
    }
    state.ended.notify_all();
    ended->Close();
}

bool SleepInEpoch(Epoch epoch, std::chrono::steady_clock::duration duration) {
    auto& state = State();
    auto deadline = std::chrono::steady_clock::now() + duration;
    std::unique_lock lock(state.mutex);
    state.ended.wait_until(lock, deadline, [&] { return state.current != epoch; });
    return state.current == epoch;
}

std::shared_ptr<Chan<bool>> ClearDelayCh(Epoch epoch) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return epoch < state.current ? state.closedCh : state.endCh;
}

}  // namespace zarn
