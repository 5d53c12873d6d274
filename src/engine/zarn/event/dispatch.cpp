#include "zarn/event/dispatch.h"

#include <cstddef>
#include <exception>
#include <shared_mutex>
#include <string>
#include <vector>

#include "zarn/crew.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/binding_map.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/event/pending.h"
#include "zarn/event/state.h"
#include "zarn/event/trigger_observer.h"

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

    // The caller's handlers as one batch of the crew: free to run at the
    // same time, the last one on this task, all returned before the next
    // caller's handlers begin. Whether the caller is still registered is
    // asked per handler, as it runs.
    void Default(CID caller, const BindableStore& store, Crew& crew) {
        const auto& slots = store.Find(0)->Slots();
        bound_.clear();
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot]) bound_.push_back(static_cast<int>(slot));
        }
        auto run = [&](int k) {
            const int slot = bound_[static_cast<std::size_t>(k)];
            Call(slots[static_cast<std::size_t>(slot)], caller, 0, slot);
        };
        crew.Together(static_cast<int>(bound_.size()), run);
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
    std::vector<int> bound_;  // the default slots of the caller being served
};

}  // namespace

void DispatchAll(const Bus& bus, std::string_view name, const std::any& payload) {
    NoteTrigger(name, payload);
    std::shared_lock reading(State().mutex);
    const CallerMap* callers = BindingsOf(bus).Callers(name);
    if (callers == nullptr) return;
    Dispatch dispatch(bus, name, payload);
    for (const auto& [caller, store] : *callers) dispatch.High(caller, store);
    {
        Crew crew;
        for (const auto& [caller, store] : *callers) dispatch.Default(caller, store, crew);
    }
    for (const auto& [caller, store] : *callers) dispatch.Low(caller, store);
}

void DispatchTo(const Bus& bus, std::string_view name, const std::any& payload, CID caller) {
    NoteTrigger(name, payload);
    std::shared_lock reading(State().mutex);
    const CallerMap* callers = BindingsOf(bus).Callers(name);
    if (callers == nullptr) return;
    auto it = callers->find(caller);
    if (it == callers->end()) return;
    Dispatch dispatch(bus, name, payload);
    dispatch.High(caller, it->second);
    {
        Crew crew;
        dispatch.Default(caller, it->second, crew);
    }
    dispatch.Low(caller, it->second);
}

}  // namespace zarn::event::detail
