/*
 * Gives the guard its sight and its reactions each frame. Look casts up to two cones of rays from
 * origins set by the facing and takes the first ray that met the player or placed cover. It
 * records that position and moves State towards waiting or engaging, or from engage back to alert
 * search when nothing is seen. While searching or cautious with nothing in sight, it may throw
 * incendiary grenades at crawlspace grates under the last known player position, at most once per
 * 30 seconds. UpdateAnimation and stand keep the body and the infra-red overlay on the same pose
 * name.
 */
#include <array>
#include <chrono>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "characters/goon.h"
#include "characters/goon_aim.h"
#include "class/labels.h"
#include "effects/thrown.h"
#include "tools/grenades/make.h"
#include "zarn/collision/ray.h"
#include "zarn/collision/tree.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/render/empty.h"

namespace characters {

namespace {

// What stops a guard's sight: walls and smoke hide what lies behind them.
constexpr std::array<zarn::collision::Label, 4> kSightStops{class_::LabelSolid, class_::LabelPlayer,
                                                             class_::LabelSmoke, class_::LabelCover};
// The width passed for each cone works out to 8 × 45/7, about 51.4 degrees.
constexpr double kConeWidth = GoonRaySpacing * GoonSightRays;
constexpr double kSecondCone = 45;
constexpr auto kGrenadeEvery = std::chrono::seconds(30);
constexpr int kGrenadeLife = 240;
// Still components this small keep the facing.
constexpr double kStill = 0.001;

std::vector<zarn::collision::Point> Cone(double x, double y, double angle) {
    return zarn::collision::ConeCastSingleLabels(x, y, angle, kConeWidth, GoonSightRays, GoonSightLength,
                                                 std::span<const zarn::collision::Label>(kSightStops));
}

// The first ray that met the player or cover, else none.
const zarn::collision::Point* Sighting(const std::vector<zarn::collision::Point>& hits) {
    // Rays are walked in cast order, so the earliest ray that met the player or cover decides,
    // even if a later ray met the player.
    for (const zarn::collision::Point& hit : hits) {
        const zarn::collision::Label l = hit.Zone.GetLabel();
        if (l == class_::LabelPlayer || l == class_::LabelCover) return &hit;
    }
    return nullptr;
}

}  // namespace

void Goon::Look() {
    const int state = State.load();
    // A flashed or sightless guard also skips the facing and pose updates at the end of Look.
    if (state == StateFlashed || state == StateNoSight) return;
    const GoonSight sight = GoonSightFrom(Dir(), X(), Y(), sightAngle_.load());
    // Storing the angle means an unknown facing keeps the last known angle on the next look.
    sightAngle_.store(sight.angle);

    // The walk over the hits ends at the first sighting, so the second cone
    // is cast only when the first saw nothing.
    std::vector<zarn::collision::Point> hits = Cone(sight.firstX, sight.firstY, sight.angle);
    const zarn::collision::Point* seen = Sighting(hits);
    std::vector<zarn::collision::Point> more;
    if (!seen) {
        more = Cone(sight.secondX, sight.secondY, sight.angle + kSecondCone);
        seen = Sighting(more);
    }
    if (seen) {
        const zarn::collision::Space& zone = seen->Zone;
        // The recorded position is the zone's centre moved by (2, 8): a 16 × 32 zone at (100, 40)
        // gives (110, 64).
        const double px = zone.GetX() + zone.GetW() / 2 + 2;
        const double py = zone.GetY() + zone.GetH() / 2 + 8;
        SetPlayerPos(px, py);
        if (zone.GetLabel() == class_::LabelPlayer) {
            zarn::dlog::Warn("Saw Player");
            // A waiting guard is already reacting, so only the recorded position changes.
            if (state == StateWait) return;
            // An alert guard broadcasts the sighting and engages. The swap expects the state read
            // at the start, so a change made meanwhile by another task wins.
            if (state == StateAlertSearch || state == StateEngage) {
                zarn::event::Trigger("Alert", class_::AlertPayload{px, py});
                int from = state;
                State.compare_exchange_strong(from, StateEngage);
                return;
            }
            // Otherwise the guard pauses for an eighth of its default wait, then raises the alarm
            // through AfterWaitState.
            WaitTime = DefWaitTime.load() / 8;
            AfterWaitState = StateRaiseAlarm;
            int from = state;
            State.compare_exchange_strong(from, StateWait);
            return;
        }
        zarn::dlog::Warn("Saw Placed Cover");
        int from = state;
        // Cover leads to engaging unless the guard is waiting; its position was recorded above, so
        // ReactToPlayer aims at the cover.
        if (state != StateWait) State.compare_exchange_strong(from, StateEngage);
        return;
    }

    // The state is read again because other tasks may have changed it during the casts.
    const int now = State.load();
    if (now == StateAlertSearch || now == StateCaution) {
        const auto [px, py] = PlayerPos();
        crawlspaceGrenade(px, py);
    }
    int engaged = StateEngage;
    // Only engage falls back to alert search when nothing is seen; in any other state the swap
    // fails.
    State.compare_exchange_strong(engaged, StateAlertSearch);

    if (Delta.Magnitude() != 0) {
        UpdateAnimation();
    } else {
        stand();
    }
}

void Goon::crawlspaceGrenade(double playerX, double playerY) {
    const zarn::timing::TimePoint now = zarn::timing::Now();
    {
        std::lock_guard lock(mutex_);
        // With no earlier throw, the first call proceeds. The time is stored under the lock before
        // any grate is found, so a look over no grate still uses up the 30 seconds, and two tasks
        // cannot both get past this check.
        if (lastGrenadeThrown_ && now - *lastGrenadeThrown_ <= kGrenadeEvery) return;
        lastGrenadeThrown_ = now;
    }
    // A 0.1-sided probe at the player's position; each crawlspace zone it overlaps gets its own
    // grenade, thrown from the guard to that position.
    const zarn::collision::Space probe = zarn::collision::NewUnassignedSpace(playerX, playerY, 0.1, 0.1);
    for (const zarn::collision::Space& hit : zarn::collision::Hits(probe)) {
        if (hit.GetLabel() != class_::LabelCrawlspace) continue;
        const tools::grenades::Grenade grenade = tools::grenades::NewIncendiaryGrenade();
        std::shared_ptr<zarn::render::Renderable> picture =
            grenade.Image ? grenade.Image->Copy() : zarn::render::EmptyRenderable();
        effects::NewThrown(X(), Y(), playerX, playerY, std::move(picture), grenade.Effect, kGrenadeLife);
    }
}

void Goon::UpdateAnimation() {
    const double mx = MoveDir.X();
    const double my = MoveDir.Y();
    const std::string before = Dir();
    std::string dir = before;
    // The larger component picks the axis, and a tie goes to the vertical one. A movement of (0.5,
    // -0.5) faces up, while components within kStill on the chosen axis keep the old facing.
    if (std::abs(mx) > std::abs(my)) {
        if (mx < -kStill) dir = "LT";
        if (mx > kStill) dir = "RT";
    } else {
        if (my < -kStill) dir = "UP";
        if (my > kStill) dir = "DN";
    }
    // Set is called only when the facing changes, not on every moving frame.
    if (dir == before) return;
    SetDir(dir);
    const std::shared_ptr<zarn::render::Compound> body = GetEffected().Animation();
    if (body) (void)body->Set("walk" + dir);
    if (const auto overlay = std::dynamic_pointer_cast<zarn::render::Compound>(Overlay())) {
        (void)overlay->Set("walk" + dir);
    }
}

void Goon::stand() {
    // The pose name is, for example, "standRT", or the rifle's pose name plus the facing once the
    // guard is alerted.
    const std::string pose = StandAnim() + Dir();
    const std::shared_ptr<zarn::render::Compound> body = GetEffected().Animation();
    // When the body already shows the pose, neither the body nor the overlay is set again.
    if (!body || body->Get() == pose) return;
    (void)body->Set(pose);
    if (const auto overlay = std::dynamic_pointer_cast<zarn::render::Compound>(Overlay())) (void)overlay->Set(pose);
}

}  // namespace characters
