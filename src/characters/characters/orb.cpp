/*
 * Builds the orb and supplies its robot callbacks. NewOrb assembles every picture first and
 * returns any error before Init. It then registers the entity and sets up the brain, a body box
 * parked at (60, 60), NewDroid, the hit handlers and the patrol numbers. Patrol and alert differ
 * only in wait time and speed. The beam and the laser hand off to orbSweep and FireLaser.
 */
#include "characters/orb.h"

#include <array>
#include <cmath>
#include <utility>

#include "characters/machine_damage.h"
#include "characters/orb_laser.h"
#include "characters/orb_sweep.h"
#include "characters/robot_animations.h"
#include "characters/status_intake.h"
#include "class/labels.h"
#include "effects/bursts.h"
#include "ui/draw.h"
#include "zarn/collision/tree.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/entity.h"

namespace characters {
namespace {

constexpr int kHealth = 60;
constexpr double kMass = 20;
constexpr double kPatrolSpeed = 1.5;
constexpr double kAlertSpeed = 2.5;
constexpr int kPatrolWait = 200;
constexpr int kAlertWait = 50;
constexpr int kWanderTime = 20;
constexpr int kSwitchTime = 3000;
constexpr int kFragDamage = 5;
// Where the body box waits until the orb is placed.
constexpr double kUnplaced = 60;
// Movement below this on an axis is no movement.
constexpr double kStill = 0.001;

// LabelOrbFoot is in this list, and NewOrb relabels this orb's own foot with it, so one orb's foot
// stops at another's.
constexpr std::array<class_::Label, 4> kFootStops{class_::LabelSolid, class_::LabelCrawlspace, class_::LabelFoot,
                                                  class_::LabelOrbFoot};

// The orb's pictures: "still" facings show where its beam points, "hover"
// facings the way it moves.
zarn::Result<zarn::render::Compound::States> OrbPictures() {
    auto sheet = LoadRobotSheet(OrbSheet);
    if (!sheet) return std::unexpected(sheet.error());
    auto hover = RobotHoverLoops(OrbSheet);
    if (!hover) return std::unexpected(hover.error());
    zarn::render::Compound::States states;
    for (auto& [facing, loop] : *hover) states["hover" + facing] = std::move(loop);
    states["stillRT"] = RobotStill(*sheet, 2, 0);
    // The left facing reuses the right-facing cell, with the extra true argument.
    states["stillLT"] = RobotStill(*sheet, 2, 0, true);
    states["stillDN"] = RobotStill(*sheet, 2, 1);
    states["stillUP"] = RobotStill(*sheet, 2, 2);
    return states;
}

}  // namespace

zarn::Result<std::shared_ptr<Orb>> NewOrb(zarn::rng::Source& random) {
    auto pictures = OrbPictures();
    if (!pictures) return std::unexpected(pictures.error());
    auto body = zarn::render::NewCompound(0, 0, std::move(*pictures), "stillRT");
    if (!body) return std::unexpected(body.error());

    auto orb = std::make_shared<Orb>();
    const zarn::event::CID id = orb->Init();
    // NewAI and NewDroid take the id that Init just returned, so Init must come first.
    NewAI(*orb, id, random);
    // Set directly: the orb's own SetEnvFriction ignores every change.
    orb->EnvFriction.store(1);
    orb->Space = zarn::collision::NewFullSpace(kUnplaced, kUnplaced, orb->W, orb->H, class_::LabelOrb, id);
    zarn::collision::Add(orb->Space);
    orb->body_ = *body;
    orb->R = *body;
    NewDroid(*orb, *body, id, random, *orb);
    ui::Draw(orb->R, static_cast<int>(orb->Y()) + 32);

    // Water, fire and oil act at a quarter of their strength, and the sorvik chemical acts at full
    // strength.
    id.Bind(effectFactorBindable(class_::LabelWater, 0.25), "WaterHit");
    id.Bind(effectFactorBindable(class_::LabelFire, 0.25), "FireHit");
    id.Bind(effectFactorBindable(class_::LabelSorvik, 1), "SorvikHit");
    id.Bind(effectFactorBindable(class_::LabelOil, 0.25), "OilHit");
    id.Bind(orbFireG, "FragHit");
    orb->FootSpace.UpdateLabel(class_::LabelOrbFoot);

    orb->SetMass(kMass);
    orb->SetMaxHealth(kHealth);
    orb->SetHealth(kHealth);
    // Both the defaults and the running counters are set, so the first wait, wander and switch
    // already use the patrol values.
    orb->DefWaitTime = kPatrolWait;
    orb->DefWanderTime = kWanderTime;
    orb->DefSwitchTime = kSwitchTime;
    orb->WaitTime = kPatrolWait;
    orb->WanderTime = kWanderTime;
    orb->SwitchTime = kSwitchTime;
    orb->Speed.SetPos(kPatrolSpeed, kPatrolSpeed);
    orb->AfterSwitchState = StatePatrol;
    return orb;
}

void Orb::HitPatrolPoint() { State = StateSweep; }

void Orb::Look() { UpdateAnimation(); }

void Orb::ReactToPlayer() { FireLaser(*this); }

void Orb::Sweep() { orbSweep(*this); }

void Orb::SetAlert() {
    int state = State.load();
    // compare_exchange_weak reloads state when it fails. The loop therefore ends either after it
    // moves a non-engaged orb to AlertSearch or when it sees Engage, which it leaves untouched.
    while (state != StateEngage && !State.compare_exchange_weak(state, StateAlertSearch)) {
    }
    DefWaitTime = kAlertWait;
    Speed.SetPos(kAlertSpeed, kAlertSpeed);
}

void Orb::SetCaution() {
    // The switch timer restarts from its default before the alert changes apply.
    SwitchTime = DefSwitchTime.load();
    SetAlert();
}

void Orb::SetNormal() {
    State = StatePatrol;
    DefWaitTime = kPatrolWait;
    Speed.SetPos(kPatrolSpeed, kPatrolSpeed);
}

zarn::collision::Space Orb::FootCheck() const { return zarn::collision::HitLabel(FootSpace, kFootStops); }

int Orb::ApplyResistance(const class_::HitPayload& hit) {
    static constexpr KindFactor resisted[] = {{class_::LabelNormal, 0.6},
                                              {class_::LabelLaser, 0.5},
                                              {class_::LabelWater, 0.25},
                                              {class_::LabelOil, 0.25},
                                              {class_::LabelFire, 0.25}};
    // A laser hit of 1 does int(0.5) + 1 = 1, and a water hit of 8 does int(2.0) + 1 = 3.
    return MachineDamage(*this, X(), Y(), hit, resisted);
}

void Orb::UpdateDirection(double degrees) {
    // Angles follow the screen, where y grows downward, so 90 is down and 270 is up; -90 becomes
    // 270 and shows stillUP. Only one 360 is added, so an angle below -360 stays negative and
    // falls to stillRT.
    if (degrees < 0) degrees += 360;
    if (degrees >= 360) return;
    if (degrees >= 45 && degrees < 135) {
        SetAnimation("stillDN");
    } else if (degrees >= 135 && degrees < 225) {
        SetAnimation("stillLT");
    } else if (degrees >= 225 && degrees < 315) {
        SetAnimation("stillUP");
    } else {
        SetAnimation("stillRT");
    }
}

void Orb::UpdateAnimation() {
    const double mx = MoveDir.X();
    const double my = MoveDir.Y();
    const std::string was = Dir();
    std::string facing = was;
    // The larger axis wins and a tie goes to the vertical one, so MoveDir (0.3, -0.5) faces UP.
    // Movement under kStill on the winning axis keeps the old facing.
    if (std::abs(mx) > std::abs(my)) {
        if (mx < -kStill) facing = "LT";
        if (mx > kStill) facing = "RT";
    } else {
        if (my < -kStill) facing = "UP";
        if (my > kStill) facing = "DN";
    }
    // Set is called only when the facing changed.
    if (facing == was) return;
    SetDir(facing);
    SetAnimation("hover" + facing);
}

void Orb::SetAnimation(const std::string& name) {
    // A failed Set is logged, not returned.
    if (auto set = body_->Set(name); !set) zarn::dlog::Error(set.error().Message());
}

std::string Orb::Animation() const { return body_->Get(); }

int orbFireG(zarn::event::CID id, const std::any&) {
    // The damage is fixed: the payload is ignored and ApplyResistance is skipped.
    if (const std::shared_ptr<Orb> orb = id.E<Orb>(); orb && orb->Hurt(kFragDamage)) orb->Die();
    return zarn::event::KeepBinding;
}

}  // namespace characters
