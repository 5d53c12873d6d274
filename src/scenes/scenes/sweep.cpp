/*
 * Places the sweep's guards from the frame handler: Start binds Begin to "LevelSweep" and Tick to
 * "EnterFrame", each handler holding the shared Sweep, with all state under one mutex.
 */
#include "scenes/sweep.h"

#include <algorithm>
#include <utility>

#include "class/world_hold.h"
#include "zarn/event/bus.h"

namespace scenes {

Sweep::Sweep(PlaceGuard place, std::shared_ptr<LevelEnemies> enemies)
    : place_(std::move(place)), enemies_(std::move(enemies)) {}

std::shared_ptr<Sweep> Sweep::Start(PlaceGuard place, std::shared_ptr<LevelEnemies> enemies) {
    auto sweep = std::make_shared<Sweep>(std::move(place), std::move(enemies));
    zarn::event::GlobalBind(
        [sweep](zarn::event::CID, const std::any&) {
            sweep->Begin();
            return zarn::event::KeepBinding;
        },
        "LevelSweep");
    zarn::event::GlobalBind(
        [sweep](zarn::event::CID, const std::any&) {
            // Once Tick returns false, after the sixth guard or after End, this binding is
            // dropped.
            return sweep->Tick() ? zarn::event::KeepBinding : zarn::event::UnbindHandler;
        },
        "EnterFrame");
    return sweep;
}

void Sweep::Begin() {
    std::lock_guard lock(mutex_);
    if (begun_ || over_) return;
    begun_ = true;
    lastFrame_ = zarn::timing::Now();
}

bool Sweep::Tick() {
    // Held across the placing, so that the level's end waits for a guard
    // being placed and none is placed after it.
    std::lock_guard lock(mutex_);
    if (over_ || placed_ >= SweepGuards) return false;
    if (!begun_) return true;
    const zarn::timing::TimePoint now = zarn::timing::Now();
    // Held frames still move lastFrame_, so the held time is never counted.
    if (!class_::WorldHeld()) elapsed_ += now - lastFrame_;
    lastFrame_ = now;
    // Guards due so far: 12 seconds elapsed gives 12 / 5 = 2 by integer division, capped at six.
    const int due = std::min<int>(SweepGuards, static_cast<int>(elapsed_ / SweepInterval));
    for (; placed_ < due; ++placed_) {
        // The count rises even without a placer or list, so the sweep still ends after six.
        if (place_ && enemies_) enemies_->Append(place_());
    }
    return placed_ < SweepGuards;
}

void Sweep::End() {
    std::lock_guard lock(mutex_);
    over_ = true;
}

int Sweep::Placed() const {
    std::lock_guard lock(mutex_);
    return placed_;
}

}  // namespace scenes
