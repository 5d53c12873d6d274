#include "zarn/event/trigger_observer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

namespace zarn::event {
namespace {

// The flag spares every dispatch the lock while nobody observes.
std::atomic<bool> observing{false};
std::mutex observerMutex;
std::shared_ptr<const TriggerObserver> observerSlot;

}  // namespace

void SetTriggerObserver(TriggerObserver observer) {
    std::lock_guard lock(observerMutex);
    observerSlot = observer ? std::make_shared<const TriggerObserver>(std::move(observer)) : nullptr;
    observing.store(observerSlot != nullptr, std::memory_order_release);
}

namespace detail {

void NoteTrigger(std::string_view name, const std::any& payload) {
    if (!observing.load(std::memory_order_acquire)) return;
    std::shared_ptr<const TriggerObserver> observer;
    {
        std::lock_guard lock(observerMutex);
        observer = observerSlot;
    }
    if (observer) (*observer)(name, payload);
}

}  // namespace detail
}  // namespace zarn::event
