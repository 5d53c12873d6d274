#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zarn/event/cid.h"
#include "zarn/event/options.h"

// The bindings of one bus: event name -> caller -> handlers by priority.
// Not locked here; the bus's reader/writer lock guards it.
namespace zarn::event {

// Handlers of one caller at one priority, run in slot order. A removed
// handler leaves an empty slot that the next bind fills, lowest first, so
// objects that bind and unbind every few frames do not grow the list.
class BindableList {
public:
    // The slot used.
    int Store(Bindable fn);
    // An empty or missing slot is left alone.
    void Remove(int slot);

    const std::vector<Bindable>& Slots() const { return sl_; }

private:
    std::vector<Bindable> sl_;  // an empty function is an empty slot
    std::size_t nextEmpty_ = 0;
};

// One caller's lists for one event name. Lists other than the default one
// exist only once something was bound at their priority.
class BindableStore {
public:
    // The list for a priority within MinPriority..MaxPriority, made if
    // missing.
    BindableList& List(int priority);
    // The list if it exists.
    const BindableList* Find(int priority) const;

    // The largest high and low priority magnitudes bound so far.
    int HighIndex() const { return static_cast<int>(high_.size()); }
    int LowIndex() const { return static_cast<int>(low_.size()); }

private:
    BindableList default_;
    std::vector<std::unique_ptr<BindableList>> high_;  // priority p at p - 1
    std::vector<std::unique_ptr<BindableList>> low_;   // priority -p at p - 1
};

// Callers in a stable order (epoch, then index; the global caller first), so
// that one run of the game serves them the same way every time.
using CallerMap = std::map<CID, BindableStore>;

class BindingMap {
public:
    // False, storing nothing, for a priority out of range or no handler.
    bool Store(const BindingOption& option, Bindable fn);
    void RemoveSlot(const Binding& binding);
    // Removes the caller's whole store under the name, or with the global
    // caller every caller's; an empty name means every name.
    void RemoveAll(const BindingOption& option);

    const CallerMap* Callers(std::string_view name) const;

    // Names, callers and the handler count per priority, for logs.
    std::string Describe() const;

private:
    void RemoveFromName(std::map<std::string, CallerMap, std::less<>>::iterator it, CID caller);

    std::map<std::string, CallerMap, std::less<>> bindingMap_;
};

}  // namespace zarn::event
