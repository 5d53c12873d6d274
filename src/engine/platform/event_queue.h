#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/events.h"

namespace platform {

// A window's events on their way from the window system to the one task
// that reads them. Pushing never blocks, so the window system's loop is
// never held up by a slow reader.
class EventQueue {
public:
    void Push(Event e);
    // Blocks until there is an event.
    Event Pop();

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Event> events_;
};

}  // namespace platform
