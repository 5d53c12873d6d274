#include "zarn/audio/played.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "zarn/audio/cache.h"

namespace zarn::audio {
namespace {

// The flag spares every play the lock while nobody listens.
std::atomic<bool> listening{false};
std::mutex observerMutex;
std::shared_ptr<const PlayObserver> observerSlot;

}  // namespace

void SetPlayObserver(PlayObserver observer) {
    std::lock_guard lock(observerMutex);
    observerSlot = observer ? std::make_shared<const PlayObserver>(std::move(observer)) : nullptr;
    listening.store(observerSlot != nullptr, std::memory_order_release);
}

namespace detail {

void NotePlayed(const Data& data) {
    if (!listening.load(std::memory_order_acquire)) return;
    std::shared_ptr<const PlayObserver> observer;
    {
        std::lock_guard lock(observerMutex);
        observer = observerSlot;
    }
    if (observer) (*observer)(CachedName(data));
}

}  // namespace detail
}  // namespace zarn::audio
