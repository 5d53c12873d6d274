#pragma once

#include <any>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "characters/enemy.h"
#include "characters/human.h"
#include "characters/warm_blood.h"
#include "class/payloads.h"
#include "tools/firearms/firearm.h"
#include "zarn/event/cid.h"
#include "zarn/render/compound.h"
#include "zarn/rng/rng.h"
#include "zarn/timing/clock.h"
#include "zarn/zarnerr/zarnerr.h"

// The guard: a rifle carrier on the enemy brain that looks ahead through two
// sight cones, pauses and raises the alarm when it sees the player, shoots
// at the player's last known position and at placed cover, throws an
// incendiary grenade onto the crawlspace grate where the player was last
// seen, is blinded by flashes, shows a red silhouette to infra-red goggles,
// and when killed fades out, drops a rifle and makes a noise.
//
// The brain's frame step calls Look and ReactToPlayer; the alert, caution
// and all-clear handlers, the flash timer and the noise detector change the
// state from tasks of their own. State changes that some states refuse are
// made in one compare-and-swap, so a flash is never undone by an alert that
// read the state just before it.
//
//   auto guard = NewGoon(*zarn::SceneRandom());
//   (*guard)->SetRoute(nodes, weights);
//   (*guard)->SetPos(x, y);
//   (*guard)->State = StatePatrol;
namespace characters {

// How far a guard sees, in pixels from a cone's origin.
inline constexpr double GoonSightLength = 110;
// Rays per cone. The two cones of 45 degrees each cover 90 degrees centred
// on the facing; eight rays 45/7 degrees apart reach both edges of a cone.
inline constexpr int GoonSightRays = 8;
inline constexpr double GoonRaySpacing = 45.0 / 7.0;
// Frames of fading after death, as the health runs down from 0 to -200 in
// steps of 2.
inline constexpr int GoonFadeFloor = -200;

class Goon : public EnemyKind<Human>, public WarmBlood {
public:
    // Enemy.
    void HitPatrolPoint() override;
    void Look() override;
    void ReactToPlayer() override;
    void SetAlert() override;
    void SetCaution() override;
    void SetNormal() override;

    // Damageable. Bind and sleep hits offer their status and do no harm;
    // anything else does its amount.
    int ApplyResistance(const class_::HitPayload& hit) override;
    // A sleeper is shaken a little closer to waking by every hurt.
    bool Hurt(int damage) override;
    // Takes every binding off and leaves only the fade on "EnterFrame".
    void Die() override;

    // Faces the last steering step and walks that way; the walking pose
    // changes only with the facing.
    void UpdateAnimation();

    // The poses, cut from "16x32\goon_sheet.png": standing, walking and
    // holding a pistol or a rifle, each facing "RT", "LT", "UP" and "DN"
    // ("standRT", "walkLT", "rifleUP", ...). Every pose is wrapped in a
    // Reverting, so status tints come off again and the death fade keeps one
    // version however long it runs. The sheet must hold at least 6 x 4
    // cells of 16 x 32; anything less is an error naming what is missing.
    static zarn::Result<zarn::render::Compound::States> loadAnimationMap();

    // Start angle of the first sight cone, set from the facing at each look.
    double SightAngle() const { return sightAngle_.load(); }
    // "stand", or the rifle's pose name once alerted.
    std::string StandAnim() const;

    // The guard's rifle. Only the frame step fires it.
    tools::firearms::Firearm firearm;

private:
    friend zarn::Result<std::shared_ptr<Goon>> NewGoon(zarn::rng::Source& random);
    friend int fadeGoon(zarn::event::CID id, const std::any& payload);

    // Throws an incendiary grenade at every grate under the player's last
    // known position, at most once in 30 seconds.
    void crawlspaceGrenade(double playerX, double playerY);
    // Shows standAnim with the facing, unless it shows already.
    void stand();
    void setStandAnim(std::string prefix);

    mutable std::mutex mutex_;
    std::string standAnim_ = "stand";
    // No test yet: the first eligible look tests at once.
    std::optional<zarn::timing::TimePoint> lastGrenadeThrown_;
    zarn::timing::TimePoint stopFiring_{};
    std::atomic<double> sightAngle_{315};
    // The last fade frame has run.
    std::atomic<bool> gone_{false};
};

// A guard registered with its brain, status record, rifle (its numbers
// drawn from random) and handlers, drawn on the world heap, in StateIdle
// with its body box at (60, 60) until it is first placed. An error when
// the guard sheet is missing or too small.
zarn::Result<std::shared_ptr<Goon>> NewGoon(zarn::rng::Source& random);

// "FlashHit": blind for 7 seconds, then wandering. A flash during
// blindness changes nothing.
int flashGoon(zarn::event::CID id, const std::any& payload);
// "FragHit": 5 damage, and death when it kills.
int goonFragG(zarn::event::CID id, const std::any& payload);
// "EnterFrame" of a dead guard: one fade step a frame while the health runs
// from its value at death down to -200, then the guard leaves the level.
int fadeGoon(zarn::event::CID id, const std::any& payload);

}  // namespace characters
