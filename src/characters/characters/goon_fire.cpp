#include <chrono>
#include <cmath>
#include <numbers>

#include "characters/goon.h"
#include "characters/goon_aim.h"
#include "class/labels.h"
#include "zarn/dlog/dlog.h"

namespace characters {

namespace {

// A guard that hit a fellow enemy holds fire this long.
constexpr auto kFriendlyFireHold = std::chrono::seconds(1);

bool IsEnemy(zarn::collision::Label l) { return l >= class_::LabelGoon && l <= class_::LabelOrb; }

}  // namespace

void Goon::ReactToPlayer() {
    {
        std::lock_guard lock(mutex_);
        if (zarn::timing::Now() < stopFiring_) return;
    }
    zarn::dlog::Warn("Reacting to Player");
    const GoonMuzzleOffset muzzle = GoonMuzzle(Dir());
    const double mx = X() + muzzle.x;
    const double my = Y() + muzzle.y;
    const auto [px, py] = PlayerPos();
    const double angle = std::atan2(py - my, px - mx) * 180 / std::numbers::pi;
    // The rifle's delay is the player's cooldown; a guard fires whenever it
    // is asked to.
    const zarn::collision::Point hit = firearm.Fire(mx, my, angle, CID, Aim());
    if (hit.Zone && IsEnemy(hit.Zone.GetLabel())) {
        std::lock_guard lock(mutex_);
        stopFiring_ = zarn::timing::Now() + kFriendlyFireHold;
    }
    stand();
}

}  // namespace characters
