#include "zarn/event/dispatch.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

#include "zarn/dlog/dlog.h"
#include "zarn/event/binding_map.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/event/pending.h"
#include "zarn/event/state.h"
#include "zarn/go.h"
#include "zarn/wait_group.h"

namespace zarn::event::detail {
namespace {

class Dispatch {
public:
    Dispatch(const Bus& bus, std::string_view name, const std::any& payload)
        : name_(name), payload_(payload), current_(ThisBus().get() == &bus) {}

    void High(CID caller, const BindableStore& store) const {
        for (int priority = store.HighIndex(); priority >= 1; --priority) {
            InTurn(caller, store.Find(priority), priority);
        }
    }

    void Low(CID caller, const BindableStore& store) const {
        for (int priority = -1; priority >= -store.LowIndex(); --priority) {
            InTurn(caller, store.Find(priority), priority);
        }
    }

    // One task per handler, the last one on this task, and wait for all.
    // The handlers given to other tasks are taken in turn by whoever comes
    // first: each task takes one, and once its own handler has returned this
    // task takes any that are still waiting. On a busy machine a worker can
    // wait a whole time slice for a core; a handler that has not begun cannot
    // tell which task runs it, and one that blocks still has its own task.
    void Default(CID caller, const BindableStore& store) const {
        const auto& slots = store.Find(0)->Slots();
        if (!Registered(caller)) return;
        std::vector<int> bound;
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot]) bound.push_back(static_cast<int>(slot));
        }
        if (bound.empty()) return;
        const int last = bound.back();
        bound.pop_back();
        // Shared with the tasks, which may start after this dispatch has
        // ended and then find nothing left to take.
        auto others = std::make_shared<HandOut>(std::move(bound));
        for (std::size_t k = 0; k < others->slots.size(); ++k) {
            // Nothing of this dispatch is touched unless a handler is taken,
            // and then the dispatch waits for it, so its slots are still there.
            go([this, &slots, caller, others] {
                if (const auto slot = others->Take()) RunTaken(slots, caller, *others, *slot);
            });
        }
        Call(slots[static_cast<std::size_t>(last)], caller, 0, last);
        while (const auto slot = others->Take()) RunTaken(slots, caller, *others, *slot);
        others->left.Wait();
    }

private:
    void InTurn(CID caller, const BindableList* list, int priority) const {
        if (list == nullptr) return;  // a level between bound ones, never used
        const auto& slots = list->Slots();
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            Call(slots[slot], caller, priority, static_cast<int>(slot));
        }
    }

    static bool Registered(CID caller) { return caller.IsGlobal() || caller.E() != nullptr; }

    // Default handlers handed to other tasks: their slots, how many have
    // been taken, and how many are not yet done.
    struct HandOut {
        explicit HandOut(std::vector<int> bound) : slots(std::move(bound)), left(static_cast<int>(slots.size())) {}

        // The next slot nobody has taken; nothing once all are.
        std::optional<int> Take() {
            const std::size_t k = taken.fetch_add(1, std::memory_order_relaxed);
            if (k >= slots.size()) return std::nullopt;
            return slots[k];
        }

        const std::vector<int> slots;
        std::atomic<std::size_t> taken{0};
        WaitGroup left;
    };

    void RunTaken(const std::vector<Bindable>& slots, CID caller, HandOut& out, int slot) const {
        Call(slots[static_cast<std::size_t>(slot)], caller, 0, slot);
        out.left.Done();
    }

    void Call(const Bindable& fn, CID caller, int priority, int slot) const {
        if (!fn || !Registered(caller)) return;
        int result = KeepBinding;
        try {
            result = fn(caller, payload_);
        } catch (const std::exception& e) {
            dlog::Error("handler of", name_, "for", caller, "ended by exception:", e.what());
            return;
        } catch (...) {
            dlog::Error("handler of", name_, "for", caller, "ended by unknown exception");
            return;
        }
        // A replaced bus's handlers answer for that bus; their requests would
        // land on the new one.
        if (!current_) return;
        if (result == UnbindCaller) {
            UnbindAll(BindingOption{{std::string(name_), caller}, 0});
        } else if (result == UnbindHandler) {
            // At the handler's own priority: its slot number means nothing in
            // another priority's list.
            Binding{{{std::string(name_), caller}, priority}, slot}.Unbind();
        }
    }

    std::string_view name_;
    const std::any& payload_;
    // Stable for the whole dispatch: replacing the bus needs the write lock.
    bool current_;
};

}  // namespace

void DispatchAll(const Bus& bus, std::string_view name, const std::any& payload) {
    std::shared_lock reading(State().mutex);
    const CallerMap* callers = BindingsOf(bus).Callers(name);
    if (callers == nullptr) return;
    Dispatch dispatch(bus, name, payload);
    for (const auto& [caller, store] : *callers) dispatch.High(caller, store);
    for (const auto& [caller, store] : *callers) dispatch.Default(caller, store);
    for (const auto& [caller, store] : *callers) dispatch.Low(caller, store);
}

void DispatchTo(const Bus& bus, std::string_view name, const std::any& payload, CID caller) {
    std::shared_lock reading(State().mutex);
    const CallerMap* callers = BindingsOf(bus).Callers(name);
    if (callers == nullptr) return;
    auto it = callers->find(caller);
    if (it == callers->end()) return;
    Dispatch dispatch(bus, name, payload);
    dispatch.High(caller, it->second);
    dispatch.Default(caller, it->second);
    dispatch.Low(caller, it->second);
}

}  // namespace zarn::event::detail
