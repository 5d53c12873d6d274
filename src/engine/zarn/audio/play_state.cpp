#include "zarn/audio/play_state.h"

#include <map>

namespace zarn::audio::detail {
namespace {

// Keyed by the sound's control block, so a sound made at the address of a
// destroyed one never inherits its state.
using StateMap = std::map<std::weak_ptr<Data>, std::shared_ptr<PlayState>, std::owner_less<std::weak_ptr<Data>>>;

std::mutex mapMutex;
StateMap states;

}  // namespace

std::shared_ptr<PlayState> PlayStateOf(const DataPtr& data) {
    std::lock_guard lock(mapMutex);
    auto [it, added] = states.try_emplace(data, nullptr);
    if (added) {
        it->second = std::make_shared<PlayState>();
        // Sounds live for the process in the game; only tests drop them.
        std::erase_if(states, [](const auto& entry) { return entry.first.expired(); });
    }
    return it->second;
}

}  // namespace zarn::audio::detail
