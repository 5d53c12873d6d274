/*
 * A mutex-guarded FIFO: Push appends and wakes one waiter; Pop waits until the deque holds an
 * event.
 */
#include "platform/event_queue.h"

#include <utility>

namespace platform {

void EventQueue::Push(Event e) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(e));
    }
    arrived_.notify_one();
}

Event EventQueue::Pop() {
    std::unique_lock lock(mutex_);
    arrived_.wait(lock, [this] { return !events_.empty(); });
    Event e = std::move(events_.front());
    events_.pop_front();
    return e;
}

}  // namespace platform
