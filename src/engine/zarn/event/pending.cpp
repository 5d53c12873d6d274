/*
 * Holds the binding request queues and applies them to the current bus's map. Each request is
 * checked for a stale caller when queued and again when applied, since a scene may end in between.
 * Enqueue raises requested; ApplyPending, taking the write lock, takes the whole batch, applies it
 * and raises applied to the count seen when it took the batch. ResolvePending is the worker loop;
 * AwaitApplied and AwaitIdle wait on those counters.
 */
#include "zarn/event/pending.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/event/binding_map.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/event/state.h"

namespace zarn::event {
namespace {

// True, with a VERBOSE line, for a request about an entity of an ended
// scene: its index may name an unrelated entity by now.
bool FromEndedScene(CID caller, const char* what) {
    if (!IsStale(caller)) return false;
    dlog::Verb("ignoring", what, "for identifier", caller, "from an ended scene");
    return true;
}

template <class Push>
void Enqueue(Push push) {
    auto& state = detail::State();
    {
        std::lock_guard lock(state.pendingMutex);
        push(state.queues);
        // Counted under the same lock as the push, so a batch taken later includes every request
        // its upTo counts.
        ++state.requested;
    }
    // One waiter suffices: only one worker loop runs.
    state.requestsArrived.notify_one();
}

void LogBindings(const BindingMap& map) {
    if (dlog::DebugLevel() < dlog::LogLevel::Verbose) return;
    dlog::Verb(map.Describe());
}

}  // namespace

namespace detail {

void QueueBind(UnbindOption request) {
    // Refused requests are never queued or counted, so they cannot hold up AwaitApplied.
    if (!ValidPriority(request.Priority)) {
        dlog::Error("binding refused: priority", request.Priority, "of", request.Name, "lies outside",
                    MinPriority, "to", MaxPriority);
        return;
    }
    if (!request.Fn) {
        dlog::Error("binding refused: no handler for", request.Name);
        return;
    }
    if (FromEndedScene(request.CallerID, "bind")) return;
    Enqueue([&](PendingQueues& queues) { queues.binds.push_back(std::move(request)); });
}

void QueueUnbind(Binding request) {
    if (FromEndedScene(request.CallerID, "unbind")) return;
    Enqueue([&](PendingQueues& queues) { queues.unbinds.push_back(std::move(request)); });
}

}  // namespace detail

void UnbindAll(BindingOption option) {
    if (FromEndedScene(option.CallerID, "unbind-all")) return;
    Enqueue([&](detail::PendingQueues& queues) { queues.partUnbinds.push_back(std::move(option)); });
}

void UnbindAllAndRebind(BindingOption option, std::vector<Bindable> binds, CID callerID,
                        std::vector<std::string> events) {
    // Mismatched sizes refuse the whole request, since binds[k] pairs with events[k].
    if (binds.size() != events.size()) {
        dlog::Error("rebind refused for identifier", callerID, ":", binds.size(), "handlers for",
                    events.size(), "event names");
        return;
    }
    // Both identifiers are checked: the one whose bindings are removed and the one the new
    // handlers are bound under.
    if (FromEndedScene(option.CallerID, "rebind") || FromEndedScene(callerID, "rebind")) return;
    UnbindAllOption request{std::move(option), {}, std::move(binds)};
    request.bs.reserve(events.size());
    for (auto& name : events) request.bs.push_back(BindingOption{{std::move(name), callerID}, 0});
    Enqueue([&](detail::PendingQueues& queues) { queues.unbindAllAndRebinds.push_back(std::move(request)); });
}

void ApplyPending() {
    auto& state = detail::State();
    detail::PendingQueues taken;  // declared first: handlers' captures die unlocked
    // Write lock before pendingMutex, the order ResetBus uses; a reset therefore cannot fall
    // between taking this batch and applying it to ThisBus.
    std::unique_lock writer(state.mutex);
    std::uint64_t upTo = 0;
    {
        std::lock_guard lock(state.pendingMutex);
        std::swap(taken, state.queues);
        // Requests queued after the swap stay pending and are counted beyond upTo.
        upTo = state.requested;
    }
    // Stable while the write lock is held: ResetBus needs it too.
    BindingMap& map = detail::BindingsOf(*ThisBus());

    // Within one batch: rebinds, then slot removals, then unbind-alls, then binds, whatever order
    // they were queued in, so a bind survives an unbind-all of the same caller in the same batch.
    for (auto& request : taken.unbindAllAndRebinds) {
        // The scene may have ended since the request was made.
        if (FromEndedScene(request.ub.CallerID, "rebind")) continue;
        map.RemoveAll(request.ub);
        LogBindings(map);
        for (std::size_t k = 0; k < request.bs.size(); ++k) {
            if (FromEndedScene(request.bs[k].CallerID, "rebind")) continue;
            // bnds and bs have equal sizes, checked when queued.
            map.Store(request.bs[k], std::move(request.bnds[k]));
        }
    }
    for (const auto& request : taken.unbinds) {
        if (!FromEndedScene(request.CallerID, "unbind")) map.RemoveSlot(request);
    }
    for (const auto& request : taken.partUnbinds) {
        if (!FromEndedScene(request.CallerID, "unbind-all")) map.RemoveAll(request);
    }
    if (!taken.partUnbinds.empty()) LogBindings(map);
    for (auto& request : taken.binds) {
        if (!FromEndedScene(request.CallerID, "bind")) map.Store(request, std::move(request.Fn));
    }

    {
        std::lock_guard lock(state.pendingMutex);
        // std::max keeps applied from moving backwards.
        state.applied = std::max(state.applied, upTo);
    }
    state.requestsApplied.notify_all();
}

void ResolvePending() {
    static std::atomic<bool> running{false};
    // A second caller returns at once; the first never leaves its loop, so the flag is never
    // cleared.
    if (running.exchange(true)) {
        dlog::Warn("the event worker is already running");
        return;
    }
    auto& state = detail::State();
    for (;;) {
        {
            std::unique_lock lock(state.pendingMutex);
            // The predicate also covers requests that arrived before the wait began and spurious
            // wakeups.
            state.requestsArrived.wait(lock, [&] { return !state.queues.Empty(); });
        }
        ApplyPending();
    }
}

void AwaitApplied() {
    auto& state = detail::State();
    std::unique_lock lock(state.pendingMutex);
    // Snapshot taken once: the wait covers only requests made before this call, so later requests
    // cannot keep it waiting.
    std::uint64_t target = state.requested;
    state.requestsApplied.wait(lock, [&] { return state.applied >= target; });
}

}  // namespace zarn::event
