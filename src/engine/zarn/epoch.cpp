#include "zarn/epoch.h"

#include <mutex>
#include <utility>

#include "zarn/timing/timer.h"

namespace zarn {
namespace {

struct EpochState {
    std::mutex mutex;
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
    ended->Close();
}

bool SleepInEpoch(Epoch epoch, std::chrono::steady_clock::duration duration) {
    // Taken first: a scene end between the two steps still ends the sleep.
    const auto sceneEnd = ClearDelayCh(epoch);
    auto wake = std::make_shared<Chan<bool>>();
    timing::Schedule(duration, [wake] { wake->Close(); }, epoch);
    Select(RecvCase(*wake), RecvCase(*sceneEnd));
    return SceneEpoch() == epoch;
}

std::shared_ptr<Chan<bool>> ClearDelayCh(Epoch epoch) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return epoch < state.current ? state.closedCh : state.endCh;
}

}  // namespace zarn
