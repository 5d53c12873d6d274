#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

// One replaceable listener that hot paths report to, as a test harness
// listens to every play or every dispatch. While nobody listens a report
// costs one atomic read; the listener is copied out under the lock and
// called outside it, so it may be replaced while a report runs.
//
//   ObserverSlot<std::function<void(int)>> slot;
//   slot.Set([](int n) { ... });
//   slot.Notify(3);
namespace zarn {

template <class Fn>
class ObserverSlot {
public:
    // An empty function stops the reports.
    void Set(Fn fn) {
        std::lock_guard lock(mutex_);
        fn_ = fn ? std::make_shared<const Fn>(std::move(fn)) : nullptr;
        on_.store(fn_ != nullptr, std::memory_order_release);
    }

    // Calls the listener with args, if there is one.
    template <class... Args>
    void Notify(Args&&... args) const {
        if (!on_.load(std::memory_order_acquire)) return;
        std::shared_ptr<const Fn> fn;
        {
            std::lock_guard lock(mutex_);
            fn = fn_;
        }
        if (fn) (*fn)(std::forward<Args>(args)...);
    }

    // Whether a listener is set, for reports that cost to prepare.
    bool On() const { return on_.load(std::memory_order_acquire); }

private:
    std::atomic<bool> on_{false};
    mutable std::mutex mutex_;
    std::shared_ptr<const Fn> fn_;
};

}  // namespace zarn
