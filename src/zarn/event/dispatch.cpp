#include "zarn/event/dispatch.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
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

namespace zarn::event::detail {
namespace {

// Counts down the handler tasks of one caller. Shared with the tasks, so the
// last one may still touch it after the dispatch has moved on.
class WaitGroup {
public:
    explicit WaitGroup(int tasks) : left_(tasks) {}

    void Done() {
        std::lock_guard lock(mutex_);
        if (--left_ == 0) allDone_.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        allDone_.wait(lock, [this] { return left_ == 0; });
    }

private:
    std::mutex mutex_;
    std::condition_variable allDone_;
    int left_;
};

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
    void Default(CID caller, const BindableStore& store) const {
        const auto& slots = store.Find(0)->Slots();
        std::vector<int> bound;
        for (std::size_t slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot]) bound.push_back(static_cast<int>(slot));
        }
        if (bound.empty() || !Registered(caller)) return;
        auto others = std::make_shared<WaitGroup>(static_cast<int>(bound.size()) - 1);
        for (std::size_t k = 0; k + 1 < bound.size(); ++k) {
            go([this, &slots, others, caller, slot = bound[k]] {
                Call(slots[static_cast<std::size_t>(slot)], caller, 0, slot);
                others->Done();
            });
        }
        int last = bound.back();
        Call(slots[static_cast<std::size_t>(last)], caller, 0, last);
        others->Wait();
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
