/*
 * Raises the shared dispatch count on construction and lowers it on destruction; a moved-from
 * object gives up its share.
 */
#include "zarn/event/in_flight.h"

#include <mutex>
#include <utility>

#include "zarn/event/state.h"

namespace zarn::event::detail {

InFlight::InFlight() {
    auto& state = State();
    std::lock_guard lock(state.pendingMutex);
    ++state.dispatching;
}

InFlight::~InFlight() {
    if (!counted_) return;
    auto& state = State();
    {
        std::lock_guard lock(state.pendingMutex);
        // Only the holder that brings the count to zero wakes AwaitIdle, after unlocking.
        if (--state.dispatching != 0) return;
    }
    state.idle.notify_all();
}

InFlight::InFlight(InFlight&& other) noexcept : counted_(std::exchange(other.counted_, false)) {}

}  // namespace zarn::event::detail
