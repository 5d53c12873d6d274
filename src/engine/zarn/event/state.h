#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "zarn/event/options.h"
#include "zarn/rwlock.h"

// What the bus's dispatch, worker and reset share. Lock order: `mutex`
// before `pendingMutex`; `currentLock` is a leaf.
namespace zarn::event {

class Bus;

namespace detail {

struct PendingQueues {
    std::vector<UnbindOption> binds;
    std::vector<BindingOption> partUnbinds;
    std::vector<Binding> unbinds;
    std::vector<UnbindAllOption> unbindAllAndRebinds;

    bool Empty() const {
        return binds.empty() && partUnbinds.empty() && unbinds.empty() && unbindAllAndRebinds.empty();
    }
};

struct BusState {
    // Read by a dispatch for its whole length, written by the worker and by
    // ResetBus. A waiting writer holds new dispatches back.
    WriterPreferringMutex mutex;

    std::mutex pendingMutex;
    std::condition_variable requestsArrived;
    std::condition_variable requestsApplied;
    PendingQueues queues;
    std::uint64_t requested = 0;  // requests queued so far
    std::uint64_t applied = 0;    // of those, applied or dropped
    // Dispatches asked for and not yet finished, on any bus (in_flight.h);
    // `idle` is told when the count reaches zero.
    std::uint64_t dispatching = 0;
    std::condition_variable idle;

    // Guards only the pointer, so that triggering never waits on `mutex`.
    std::mutex currentLock;
    std::shared_ptr<Bus> thisBus;
};

BusState& State();

}  // namespace detail
}  // namespace zarn::event
