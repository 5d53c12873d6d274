#include "zarn/audio/play_state.h"

#include <map>

namespace zarn::audio::detail {
namespace {

// Keyed by the sound's control block, so a sound made at the address of a
// destroyed one never inherits its state.
using StateMap = std::map<std::weak_ptr<Data>, std::shared_ptr<PlayState>, std::owner_less<std::weak_ptr<Data>>>;

struct StateTable {
    std::mutex mutex;
    StateMap states;
};

// Never destroyed: a task still playing a sound while the process exits must
// not meet a table that static destruction has already torn down.
StateTable& Table() {
    static auto* table = new StateTable;
    return *table;
}

}  // namespace

std::shared_ptr<PlayState> PlayStateOf(const DataPtr& data) {
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    auto& states = table.states;
    auto [it, added] = states.try_emplace(data, nullptr);
    if (added) {
        it->second = std::make_shared<PlayState>();
        // Sounds live for the process in the game; only tests drop them.
        std::erase_if(states, [](const auto& entry) { return entry.first.expired(); });
    }
    return it->second;
}

}  // namespace zarn::audio::detail
