/*
 * Implements the bus on one shared state that is never destroyed: the current bus pointer, the
 * read-write lock over the binding maps, and the request queues with their requested and applied
 * counters. Binding calls only queue requests for the pending functions. Trigger and TriggerBack
 * capture the bus's shared_ptr and an InFlight count in a task started with go, so a replaced bus
 * lives until its dispatch ends and AwaitIdle sees the dispatch from the moment it was asked for.
 */
#include "zarn/event/bus.h"

#include <mutex>
#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/event/dispatch.h"
#include "zarn/event/in_flight.h"
#include "zarn/event/pending.h"
#include "zarn/event/state.h"
#include "zarn/go.h"

namespace zarn::event {

namespace detail {

// Never destroyed: detached tasks may still dispatch while the process ends.
BusState& State() {
    // Built on the first call, together with the first current bus, so the first ThisBus already
    // finds one.
    static auto* state = [] {
        auto* made = new BusState;
        made->thisBus = NewBus();
        return made;
    }();
    return *state;
}

BindingMap& BindingsOf(Bus& bus) { return bus.bindingMap_; }
const BindingMap& BindingsOf(const Bus& bus) { return bus.bindingMap_; }

}  // namespace detail

std::shared_ptr<Bus> NewBus() { return std::make_shared<Bus>(Bus::Key{}); }

std::shared_ptr<Bus> ThisBus() {
    auto& state = detail::State();
    // The lock covers only the pointer read; the returned shared_ptr keeps the bus alive after
    // ResetBus swaps it out.
    std::lock_guard lock(state.currentLock);
    return state.thisBus;
}

void Bus::BindPriority(Bindable fn, BindingOption option) const {
    detail::QueueBind(UnbindOption{std::move(option), std::move(fn)});
}

void Bus::Bind(Bindable fn, std::string name, CID callerID) const {
    dlog::Verb("Binding ", callerID, " with name ", name);
    BindPriority(std::move(fn), BindingOption{{std::move(name), callerID}, 0});
}

void Bus::Unbind(Binding binding) const { detail::QueueUnbind(std::move(binding)); }

void Binding::Unbind() const { detail::QueueUnbind(*this); }

void Bus::Trigger(std::string name, std::any payload) {
    // The InFlight is made here, on the caller's task, before go runs anything, so a handler's
    // trigger is counted before that handler returns.
    go([bus = shared_from_this(), name = std::move(name), payload = std::move(payload),
        counted = detail::InFlight()] { detail::DispatchAll(*bus, name, payload); });
}

std::future<void> Bus::TriggerBack(std::string name, std::any payload) {
    std::promise<void> done;
    auto finished = done.get_future();
    go([bus = shared_from_this(), name = std::move(name), payload = std::move(payload), done = std::move(done),
        counted = detail::InFlight()]() mutable {
        detail::DispatchAll(*bus, name, payload);
        done.set_value();
    });
    return finished;
}

void Bus::TriggerHere(std::string_view name, const std::any& payload) const {
    const detail::InFlight counted;
    detail::DispatchAll(*this, name, payload);
}

void Trigger(std::string name, std::any payload) { ThisBus()->Trigger(std::move(name), std::move(payload)); }

void GlobalBind(Bindable fn, std::string name) { ThisBus()->Bind(std::move(fn), std::move(name), CID{}); }

void AwaitIdle() {
    auto& state = detail::State();
    for (;;) {
        {
            std::unique_lock lock(state.pendingMutex);
            // A zero count is not enough: requests made meanwhile may still wait, so they are
            // applied here and the loop checks again for dispatches those requests' handlers
            // started.
            state.idle.wait(lock, [&] { return state.dispatching == 0; });
            if (state.applied >= state.requested) return;
        }
        // Applied here rather than waited for, so no worker is needed; with
        // one running, the write lock takes turns with it.
        ApplyPending();
    }
}

void ResetBus() {
    auto& state = detail::State();
    auto fresh = NewBus();
    std::shared_ptr<Bus> old;        // released after the locks
    detail::PendingQueues dropped;   // handlers' captures die unlocked too
    {
        // Write lock before pendingMutex, as in ApplyPending; holding it waits out every running
        // dispatch and any worker batch in progress.
        std::unique_lock writer(state.mutex);
        std::lock_guard pending(state.pendingMutex);
        {
            std::lock_guard current(state.currentLock);
            old = std::exchange(state.thisBus, std::move(fresh));
        }
        std::swap(dropped, state.queues);
        // Dropped requests count as done, so AwaitIdle and AwaitApplied waiters can return.
        state.applied = state.requested;
    }
    state.requestsApplied.notify_all();
}

}  // namespace zarn::event
