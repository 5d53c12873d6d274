#pragma once

#include <any>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "zarn/event/binding_map.h"
#include "zarn/event/cid.h"
#include "zarn/event/in_flight.h"
#include "zarn/event/options.h"

// The event bus. Binding and unbinding only queue a request, which the
// worker (ResolvePending) applies between dispatches; triggering runs the
// bound handlers on tasks of their own. At every scene end ResetBus puts an
// empty bus in place of the current one.
//
//   cid.Bind([self = weak](CID, const std::any& p) { ...; return 0; }, "EnterFrame");
//   Trigger("Noise", NoiseAt{x, y, volume});
namespace zarn::event {

class Bus;

namespace detail {
BindingMap& BindingsOf(Bus& bus);
const BindingMap& BindingsOf(const Bus& bus);
}  // namespace detail

class Bus : public std::enable_shared_from_this<Bus> {
    struct Key {
        explicit Key() = default;
    };

public:
    explicit Bus(Key) {}
    Bus(const Bus&) = delete;
    Bus& operator=(const Bus&) = delete;

    // The binding requests are shared by all buses: the worker applies each
    // to the bus current when it runs, whichever bus it was made on. A
    // priority outside MinPriority..MaxPriority is refused (logged at ERROR).
    void BindPriority(Bindable fn, BindingOption option) const;
    void Bind(Bindable fn, std::string name, CID callerID) const;
    void Unbind(Binding binding) const;

    // Dispatches on this bus on a task of its own and returns at once.
    void Trigger(std::string name, std::any payload = {});
    // As Trigger; the future becomes ready once every handler has run, also
    // when nothing is bound to the name. A handler must never wait on it: a
    // waiting worker keeps the dispatch from starting.
    std::future<void> TriggerBack(std::string name, std::any payload = {});
    // Dispatches on the calling task and returns once every handler has run:
    // for a task that delivers a series of events in its own order.
    void TriggerHere(std::string_view name, const std::any& payload = {}) const;

private:
    friend std::shared_ptr<Bus> NewBus();
    friend BindingMap& detail::BindingsOf(Bus& bus);
    friend const BindingMap& detail::BindingsOf(const Bus& bus);

    BindingMap bindingMap_;
};

std::shared_ptr<Bus> NewBus();

// The current bus.
std::shared_ptr<Bus> ThisBus();

// Trigger on the current bus.
void Trigger(std::string name, std::any payload = {});

// Bind for the global caller on the current bus.
void GlobalBind(Bindable fn, std::string name);

// Makes an empty bus the current one and drops every waiting request. A
// dispatch already running on the old bus finishes there.
void ResetBus();

// Returns once the bus is quiet: every dispatch started so far (Trigger,
// TriggerBack, TriggerHere, a caller's Trigger, on any bus, and those their
// handlers start meanwhile) has finished, and every binding request made so
// far has been applied or dropped. Returns at once when nothing runs. It
// waits for others' dispatches too, so it returns only once triggering
// stops; never call it from a handler, whose own dispatch it would wait for.
void AwaitIdle();

// Counts as a dispatch under way, for AwaitIdle, while it lives: held by
// work that reaches handlers later from a queue of its own (stains waiting
// for their delivering task), so that quiet means that work has run too.
using PendingDispatch = detail::InFlight;

}  // namespace zarn::event
