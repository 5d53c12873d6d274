/*
 * Runs the floor robot. NewRoomba builds its sprite, its box below the body, its event handlers
 * and its sparks. Each EnterFrame calls Step, which moves along Delta and reads overlaps through
 * checkHits. Step turns with changeDirection when it meets a wall ahead (an inner corner) or loses
 * the wall while in turning mode (an outer corner), and it stands still after bumping the player.
 * Delta is the heading and CornerDelta points at the followed wall, and each turn rotates both
 * together. stepMutex_ keeps Die from running in the middle of a step, and sparksMutex_ guards the
 * spark generator, the emitter and overDraw_.
 */
#include "characters/floor_robot.h"

#include <cmath>
#include <iostream>
#include <utility>

#include "characters/enemy_brain.h"
#include "characters/machine_damage.h"
#include "characters/on_hit.h"
#include "characters/status_intake.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "class/world_hold.h"
#include "effects/breakups.h"
#include "effects/bursts.h"
#include "effects/over_draw.h"
#include "stat/trigger.h"
#include "ui/draw.h"
#include "zarn/audio/font.h"
#include "zarn/collision/tree.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/render/animation.h"
#include "zarn/render/compound.h"
#include "zarn/render/reverting.h"

namespace characters {
namespace {

constexpr double kSize = 16;
// The box sits this far below the position, under the upper half of the 16x32 picture.
constexpr double kBoxBelow = 16;
constexpr double kFriction = 0.5;
constexpr double kSpeed = 2;
constexpr double kSorvikSpeed = 3;
constexpr int kHealth = 30;
constexpr double kMass = 8;
constexpr int kBumpDamage = 5;
constexpr int kStandFrames = 30;
// More than this many outer turns in a row without finding a wall ends turning mode.
constexpr int kTurnsBeforeOpenFloor = 3;
// The sparks sit this many CornerDelta steps from the box's centre.
constexpr double kCornerSteps = 4;
constexpr double kDeathNoise = 5;
constexpr int kStainSide = 8;
// Far off the level, where a dead robot's shared position is parked.
constexpr double kGone = -1000;
constexpr double kSheetFps = 10;

std::shared_ptr<Roomba> Self(zarn::event::CID id) { return id.E<Roomba>(); }

// A handler that runs fn on the robot behind the caller and keeps its
// binding.
template <class Fn>
zarn::event::Bindable OnRoomba(Fn fn) {
    return [fn = std::move(fn)](zarn::event::CID id, const std::any& payload) {
        // A handler whose CID no longer resolves to a robot does nothing.
        if (const auto r = Self(id)) fn(*r, payload);
        return zarn::event::KeepBinding;
    };
}

// Water under the robot turns to the chemical that drives it.
void collideWater(const zarn::collision::Space& own, const zarn::collision::Space&) {
    const auto r = Self(own.GetCID());
    if (!r) return;
    zarn::dlog::Verb("RoombaCollideWater");
    zarn::event::Trigger("PlaceEffect", class_::StainPayload{static_cast<int>(r->X()), static_cast<int>(r->Y()),
                                                             kStainSide, class_::LabelSorvik});
}

}  // namespace

// Trace, clockwise with s = (2, 2): (2, 0) turns to (0, 2), then (-2, 0), then (0, -2), then back
// to (2, 0); counter-clockwise, (2, 0) turns to (0, -2). The X tests come first, so a diagonal
// with positive X counts as heading right. The result takes its size from s, not d.
zarn::physics::Vector changeDirection(bool clockwise, const zarn::physics::Vector& d, const zarn::physics::Vector& s) {
    const double sx = clockwise ? s.X() : -s.X();
    const double sy = clockwise ? s.Y() : -s.Y();
    if (d.X() > 0) return zarn::physics::NewVector(0, sy);
    if (d.Y() > 0) return zarn::physics::NewVector(-sx, 0);
    if (d.X() < 0) return zarn::physics::NewVector(0, -sy);
    if (d.Y() < 0) return zarn::physics::NewVector(sx, 0);
    return zarn::physics::NewVector(d.X(), d.Y());
}

void Roomba::ShiftPos(double dx, double dy) {
    const auto [x, y] = Vec().GetPos();
    Vec().SetPos(x + dx, y + dy);
    // The draw layer follows the box's y plus 32, the same formula NewRoomba uses for the first
    // draw.
    if (R) R->SetLayer(static_cast<int>(Y() + kBoxBelow) + 32);
    zarn::collision::UpdateSpace(X(), Y() + kBoxBelow, W, H, RSpace);
}

// With CornerDelta (0, -2) this gives (X + 8, Y + 16), the top edge of the box.
double Roomba::cornerX() const { return X() + kSize / 2 + kCornerSteps * CornerDelta.X(); }
double Roomba::cornerY() const { return Y() + kBoxBelow + kSize / 2 + kCornerSteps * CornerDelta.Y(); }

Roomba::Met Roomba::checkHits() const {
    Met met;
    for (const auto& s : zarn::collision::Hits(RSpace)) {
        const auto label = s.GetLabel();
        // Feet count as walls, so other characters' feet turn the robot.
        if (label == class_::LabelSolid || label == class_::LabelLevelEnd || label == class_::LabelFoot) {
            met.wall = true;
        } else if (label == class_::LabelPlayer) {
            met.player = true;
            // The player is hurt once for each of their boxes the robot overlaps.
            if (const auto victim = s.GetCID().E<Damageable>()) victim->Hurt(kBumpDamage);
        }
    }
    return met;
}

void Roomba::Step() {
    if (Dead() || class_::WorldHeld()) return;
    std::lock_guard lock(stepMutex_);
    // The chemical is laid every frame while wet, even while standing, asleep or stunned.
    if (GetEffected().Wet()) {
        zarn::event::Trigger("TilePlace", class_::TilePlacePayload{class_::LabelSorvik, static_cast<int>(X()),
                                                                   static_cast<int>(Y())});
    }
    // Set to 30, this stands 30 frames: 29 frames only count down, and the last one turns the
    // robot around.
    if (stopped_ > 0) {
        if (stopped_ == 1) {
            zarn::event::Trigger("Alert", class_::AlertPayload{X(), Y()});
            // Flipping the sense and the heading keeps CornerDelta on the same wall, so the robot
            // follows it back the other way.
            clockwise_ = !clockwise_;
            Delta.SetPos(-Delta.X(), -Delta.Y());
        }
        --stopped_;
        // Doors and water still act while the robot stands.
        RSpace.CallOnHitsAndWait();
        return;
    }
    // Checked after the countdown, so a standing robot finishes its stand even asleep or stunned.
    if (GetEffected().Slept() || GetEffected().Stunned()) return;

    if (turningMode.load()) {
        // In turning mode the robot first probes toward the wall by one CornerDelta.
        ShiftVector(CornerDelta);
        const Met probe = checkHits();
        if (probe.wall) {
            consecutiveTurns_ = 0;
            // The wall is still there: the probe is undone and the frame goes on with a normal
            // move.
            ShiftPos(-CornerDelta.X(), -CornerDelta.Y());
        } else {
            // The wall ended: round the outer corner toward it.
            ++consecutiveTurns_;
            // Trace, clockwise, heading (2, 0) with the wall above at (0, -2): the heading becomes
            // (0, -2) and the wall side (-2, 0), turning up around the corner with the wall on the
            // left. The probe's move is kept, and no move along Delta follows this frame.
            const auto d = changeDirection(!clockwise_, Delta, Speed);
            const auto c = changeDirection(!clockwise_, CornerDelta, Speed);
            Delta.SetPos(d.X(), d.Y());
            CornerDelta.SetPos(c.X(), c.Y());
            if (probe.player) stopped_ = kStandFrames;
            if (consecutiveTurns_ > kTurnsBeforeOpenFloor) {
                turningMode.store(false);
                consecutiveTurns_ = 0;
            }
            return;
        }
    }

    ShiftVector(Delta);
    const Met step = checkHits();
    if (step.player) {
        // The robot stays where it overlapped the player, and the on-hit handlers do not run this
        // frame.
        stopped_ = kStandFrames;
        return;
    }
    // Trace, clockwise, heading (2, 0) with the wall above: the heading becomes (0, 2) and the
    // wall side (2, 0), so the robot turns down along the wall it met.
    if (step.wall) {
        // An inner corner: back off and follow the wall met.
        ShiftPos(-Delta.X(), -Delta.Y());
        const auto d = changeDirection(clockwise_, Delta, Speed);
        const auto c = changeDirection(clockwise_, CornerDelta, Speed);
        Delta.SetPos(d.X(), d.Y());
        CornerDelta.SetPos(c.X(), c.Y());
        // From the next frame, each frame probes for the wall's end.
        turningMode.store(true);
    }
    {
        std::lock_guard sparks(sparksMutex_);
        // The sparks move with the corner every frame the robot moves along Delta.
        if (sparksGen_) sparksGen_->SetPos(cornerX(), cornerY());
    }
    RSpace.CallOnHitsAndWait();
}

int Roomba::ApplyResistance(const class_::HitPayload& hit) {
    // Damage factors per hit kind: water counts double, normal hits 0.6, and oil and fire a
    // quarter.
    static constexpr KindFactor resisted[] = {
        {class_::LabelNormal, 0.6}, {class_::LabelWater, 2}, {class_::LabelOil, 0.25}, {class_::LabelFire, 0.25}};
    return MachineDamage(*this, X(), Y(), hit, resisted);
}

void Roomba::Die() {
    const double x = X();
    const double y = Y();
    effects::ExplodeRobot(x, y);
    // A sound that fails to play is only logged; the death goes on.
    if (auto played = zarn::audio::PlayWav("Explosion_1.wav"); !played) {
        zarn::dlog::Verb("The robot's explosion did not play:", played.error().Message());
    }
    zarn::event::Trigger("Noise", class_::NoisePayload{x, y, kDeathNoise});
    {
        // A frame step under way ends before the robot leaves the level.
        std::lock_guard lock(stepMutex_);
        // Holding stepMutex_ means any step under way finishes before the box leaves the collision
        // tree.
        zarn::collision::Remove(RSpace);
        // The sprite and the radar's marker share these cells.
        Vec().SetPos(kGone, kGone);
    }
    if (R) R->UnDraw();
    SparksOff();
    CID.UnbindAll();
    zarn::event::ForgetEntity(CID);
    stat_::Inc("EnemyKilled");
}

void Roomba::SparksOff() {
    std::lock_guard lock(sparksMutex_);
    // The emitter is stopped before it is released; the generator stays, so a later SparksOn
    // builds a new one.
    if (sparks_) sparks_->Stop();
    sparks_.reset();
}

void Roomba::SparksOn() {
    std::lock_guard lock(sparksMutex_);
    // Sleep and stun end separately: sparks come back when neither holds,
    // and never as a second emitter.
    if (Dead() || GetEffected().Slept() || GetEffected().Stunned()) return;
    // An emitter still running is stopped first, so there is never a second one.
    if (sparks_) sparks_->Stop();
    startSparksLocked();
}

void Roomba::startSparksLocked() {
    // Requires sparksMutex_ to be held; each call makes a new generator at the current corner.
    sparksGen_ = effects::Sparks(cornerX(), cornerY());
    // The goggles' state carries over to the new generator.
    if (overDraw_) effects::OverDrawTrigger(true, sparksGen_);
    sparks_ = sparksGen_->Generate(ui::WorldEntry);
}

void Roomba::SparkLighting(bool goggles) {
    std::lock_guard lock(sparksMutex_);
    overDraw_ = goggles;
    // Only the current generator is changed here; later ones take overDraw_ when they start.
    if (sparksGen_) effects::OverDrawTrigger(goggles, sparksGen_);
}

bool Roomba::SparksRunning() const {
    std::lock_guard lock(sparksMutex_);
    return sparks_ != nullptr;
}

zarn::Result<std::shared_ptr<Roomba>> NewRoomba(zarn::rng::Source& random) {
    auto sheet = zarn::render::LoadSheetAnimation("16x32\\droid_2_sheet.png", 16, 32, 0, kSheetFps, {0, 0, 1, 0, 2, 0, 1, 0});
    // Errors from loading or building the picture are returned, and no robot is made.
    if (!sheet) return std::unexpected(sheet.error());
    auto body = zarn::render::NewCompound(0, 0, {{"slide", zarn::render::NewReverting(*sheet)}}, "slide");
    if (!body) return std::unexpected(body.error());

    auto r = std::make_shared<Roomba>();
    const zarn::event::CID id = r->Init();
    zarn::entities::detail::FillReactive(*r, 0, 0, kSize, kSize, *body, id);
    r->Friction = kFriction;
    r->RSpace = zarn::collision::ReactiveSpace(
        zarn::collision::NewFullSpace(0, kBoxBelow, kSize, kSize, class_::LabelRoomba, id));
    r->RSpace.AddOnHit(class_::LabelDoor, zarn::collision::OnIDs(aiCollideDoor));
    r->RSpace.AddOnHit(class_::LabelWater, collideWater);
    zarn::collision::Add(r->RSpace);
    // Speed only sets each turn's size, so a speed change takes effect at the next turn.
    r->Speed = zarn::physics::NewVector(kSpeed, kSpeed);
    r->Delta = zarn::physics::NewVector(kSpeed, 0);
    // The robot starts heading right with the wall expected above.
    r->CornerDelta = zarn::physics::NewVector(0, -kSpeed);
    r->SetHealth(kHealth);
    r->SetMaxHealth(kHealth);
    r->SetInvulnMs(0);
    r->SetMass(kMass);
    NewDroid(*r, *body, id, random, *r);

    id.Bind(OnRoomba([](Roomba& self, const std::any&) { self.Step(); }), "EnterFrame");
    id.Bind(onHitHealthy, "onHit");
    // Oil ends turning mode, so the robot goes straight on until it meets a wall.
    id.Bind(OnRoomba([](Roomba& self, const std::any&) { self.turningMode.store(false); }), "OilStart");
    id.Bind(OnRoomba([](Roomba& self, const std::any&) { self.Speed.SetPos(kSorvikSpeed, kSorvikSpeed); }),
            "SorvikStart");
    id.Bind(OnRoomba([](Roomba& self, const std::any&) { self.Speed.SetPos(kSpeed, kSpeed); }), "SorvikStop");
    // Each event gets its own binding.
    for (const char* off : {"SleepStart", "StunStart"}) {
        id.Bind(OnRoomba([](Roomba& self, const std::any&) { self.SparksOff(); }), off);
    }
    for (const char* on : {"SleepStop", "StunStop"}) {
        id.Bind(OnRoomba([](Roomba& self, const std::any&) { self.SparksOn(); }), on);
    }
    // Each hit kind is bound with its own factor.
    id.Bind(effectFactorBindable(class_::LabelBind, 1), "EMPHit");
    id.Bind(effectFactorBindable(class_::LabelFire, 0.25), "FragHit");
    id.Bind(effectFactorBindable(class_::LabelWater, 2), "WaterHit");
    id.Bind(effectFactorBindable(class_::LabelFire, 0.25), "FireHit");
    id.Bind(effectFactorBindable(class_::LabelSorvik, 1), "SorvikHit");
    id.Bind(effectFactorBindable(class_::LabelOil, 0.25), "OilHit");
    {
        // The sparks start under their lock; overDraw_ is still false, so they start without
        // goggles lighting.
        std::lock_guard lock(r->sparksMutex_);
        r->startSparksLocked();
    }
    id.Bind(OnRoomba([](Roomba& self, const std::any& payload) {
                // A payload that is not a bool is ignored.
                if (const bool* on = std::any_cast<bool>(&payload)) self.SparkLighting(*on);
            }),
            "IRGoggles");
    // Drawn on the same layer formula as ShiftPos, from the box's bottom.
    ui::Draw(r->R, static_cast<int>(r->Y() + kBoxBelow) + 32);
    // The position and the sprite share their cells from here on.
    r->R->SetVec(r->R->Attach(*r));
    return r;
}

}  // namespace characters
