#include "zarn/audio/played.h"

#include <utility>

#include "zarn/audio/cache.h"
#include "zarn/observer_slot.h"

namespace zarn::audio {
namespace {

// Never destroyed: a sound may still play while the process ends.
ObserverSlot<PlayObserver>& Slot() {
    static auto* slot = new ObserverSlot<PlayObserver>;
    return *slot;
}

}  // namespace

void SetPlayObserver(PlayObserver observer) { Slot().Set(std::move(observer)); }

namespace detail {

void NotePlayed(const Data& data) {
    // The name is looked up only for a listener: it scans the cache.
    if (Slot().On()) Slot().Notify(CachedName(data));
}

}  // namespace detail
}  // namespace zarn::audio
