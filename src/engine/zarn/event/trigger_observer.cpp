#include "zarn/event/trigger_observer.h"

#include <utility>

#include "zarn/observer_slot.h"

namespace zarn::event {
namespace {

// Never destroyed: a dispatch may still run while the process ends.
ObserverSlot<TriggerObserver>& Slot() {
    static auto* slot = new ObserverSlot<TriggerObserver>;
    return *slot;
}

}  // namespace

void SetTriggerObserver(TriggerObserver observer) { Slot().Set(std::move(observer)); }

namespace detail {

void NoteTrigger(std::string_view name, const std::any& payload) { Slot().Notify(name, payload); }

}  // namespace detail
}  // namespace zarn::event
