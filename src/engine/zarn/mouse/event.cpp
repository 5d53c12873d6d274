/*
 * Holds the latest mouse event in one process-wide record, copied in and out whole under its
 * mutex, and turns an event into a small space at the pointer.
 */
#include "zarn/mouse/event.h"

#include <mutex>

namespace zarn::mouse {

namespace {

struct Last {
    std::mutex mutex;
    mouse::Event event;
};

Last& LastState() {
    // Never freed, so the record and its mutex outlive static destruction.
    static auto* last = new Last;
    return *last;
}

}  // namespace

collision::Space Event::ToSpace() const { return collision::NewUnassignedSpace(X, Y, 0.1, 0.1); }

mouse::Event LastMouseEvent() {
    std::lock_guard lock(LastState().mutex);
    return LastState().event;
}

void SetLastMouseEvent(const mouse::Event& e) {
    std::lock_guard lock(LastState().mutex);
    LastState().event = e;
}

}  // namespace zarn::mouse
