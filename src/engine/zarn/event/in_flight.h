#pragma once

// The count of dispatches under way, for AwaitIdle (bus.h).
namespace zarn::event::detail {

// Counts one dispatch from the moment it is asked for until its task lets
// go of it. A handler's trigger is counted before that handler returns, so
// a chain of dispatches never lets the count touch zero midway.
class InFlight {
public:
    InFlight();
    ~InFlight();
    InFlight(InFlight&& other) noexcept;
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    InFlight& operator=(InFlight&&) = delete;

private:
    bool counted_ = true;
};

}  // namespace zarn::event::detail
