#pragma once

#include <any>
#include <atomic>
#include <memory>
#include <string>

#include "characters/robot.h"
#include "class/payloads.h"
#include "zarn/render/compound.h"
#include "zarn/rng/rng.h"
#include "zarn/zarnerr/zarnerr.h"

// The orb: a hovering sentry robot on the shared brain. It patrols its
// route and at each point turns a search beam once around itself; a beam
// that meets the player raises the alarm and engages it, and while engaged
// it fires a laser cone at the player's last known position every frame,
// sweeping again from 0 degrees once the cone loses the player. It neither
// sees with cones nor hears, floats over whatever the ground does to
// friction, shrugs off most of the liquids and explodes when destroyed.
//
//   auto orb = NewOrb(*zarn::SceneRandom());
//   (*orb)->SetRoute(nodes, weights);
//   (*orb)->SetPos(x, y);
//   (*orb)->State = StatePatrol;
namespace characters {

// The sheet the orb is cut from.
inline constexpr const char* OrbSheet = "16x32\\droid_3_sheet.png";
// The pause before a sweep, in frames, counted up to 0 by the sweep angle.
inline constexpr double OrbSweepPause = -30;

class Orb : public Robot {
public:
    // Enemy: the search beam and the laser find the player, so looking is
    // only showing the way it moves.
    void HitPatrolPoint() override;
    void Look() override;
    void ReactToPlayer() override;
    void SetAlert() override;
    void SetCaution() override;
    void SetNormal() override;
    // One step of the search beam (orb_sweep.h).
    void Sweep() override;
    // Solid ground, grates and feet stop it; the level's exit and crawling
    // feet do not.
    zarn::collision::Space FootCheck() const override;

    int ApplyResistance(const class_::HitPayload& hit) override;
    // Hovering: the ground never changes its friction.
    void SetEnvFriction(double) override {}

    // Shows the "still" picture of the quarter the angle (degrees) points
    // into; the body's facing stays.
    void UpdateDirection(double degrees);
    // Shows "hover" and the way it moves, when that way changed.
    void UpdateAnimation();
    void SetAnimation(const std::string& name);
    std::string Animation() const;
    std::shared_ptr<zarn::render::Compound> Body() const { return body_; }

    // The search beam's direction in degrees; below 0 it counts the pause
    // before a sweep up to 0.
    std::atomic<double> sweepAngle{OrbSweepPause};

private:
    friend zarn::Result<std::shared_ptr<Orb>> NewOrb(zarn::rng::Source& random);
    std::shared_ptr<zarn::render::Compound> body_;
};

// A new orb in the idle state, its body box (label LabelOrb) in the
// collision tree at (60, 60) until it is placed, its foot relabelled
// LabelOrbFoot, its picture on the world heap, with the brain's, the
// robot's and its own handlers bound. The sheet must be loadable and hold
// 3 x 3 cells; otherwise the error is returned and nothing is registered.
zarn::Result<std::shared_ptr<Orb>> NewOrb(zarn::rng::Source& random);

// "FragHit": 5 damage, and the death if that kills it. Keeps its binding.
int orbFireG(zarn::event::CID id, const std::any& payload);

}  // namespace characters
