/*
 * Builds a guard and keeps its alert state. NewGoon loads the poses, registers the guard's id,
 * brain and human body, gives it a collision box labelled as a guard, a rifle, health and timing
 * defaults, and an infra-red overlay, then binds its hit handlers. The state setters and flashGoon
 * change State through ChangeState's compare-and-swap loop, so once a guard is flashed it stays
 * flashed until the blindness timer ends it. The stand pose name is written here under mutex_ and
 * read by stand() on the frame step.
 */
#include "characters/goon.h"

#include <chrono>
#include <utility>

#include "characters/effected_frame.h"
#include "characters/status_intake.h"
#include "class/labels.h"
#include "effects/bursts.h"
#include "tools/devices/device.h"
#include "tools/firearms/make.h"
#include "ui/draw.h"
#include "zarn/collision/tree.h"
#include "zarn/event/entity.h"
#include "zarn/render/color_mods.h"
#include "zarn/timing/timing.h"

namespace characters {

namespace {

// Used as both health and maximum health, so a later Heal stops at 70.
constexpr int kHealth = 70;
constexpr double kMass = 64;
constexpr double kHearing = 64;
// A bind hit offers only this share to the status record: a bind of 40 offers 4.0, while a sleep
// hit offers its whole amount.
constexpr double kBindShare = 0.1;
constexpr int kFragDamage = 5;
// Passed as the third scale factor to the status gradients of a sleeping guard on each hurt.
constexpr double kSleeperShake = 0.8;
// How long flashGoon leaves State at StateFlashed before its timer sets StateWander.
constexpr auto kBlindness = std::chrono::seconds(7);
// The body box waits here until the guard is first placed.
constexpr double kUnplaced = 60;
// A red silhouette: red up 500 percent, green and blue down 70.
constexpr float kInfraRed[3] = {500, -70, -70};

// The state becomes to, unless it is one of the refused states; one step,
// so a state set meanwhile by another task is either seen or overwritten
// whole, never half-judged.
template <class Refused>
bool ChangeState(std::atomic<int>& state, int to, Refused refused) {
    // A failed compare_exchange_weak reloads from, so refused is judged again against the value
    // actually present; a spurious failure only loops once more.
    int from = state.load();
    do {
        if (refused(from)) return false;
    } while (!state.compare_exchange_weak(from, to));
    return true;
}

}  // namespace

std::string Goon::StandAnim() const {
    // The frame step reads this while alert and all-clear handlers write it from other tasks, so
    // the string is copied out under the lock.
    std::lock_guard lock(mutex_);
    return standAnim_;
}

void Goon::setStandAnim(std::string prefix) {
    std::lock_guard lock(mutex_);
    standAnim_ = std::move(prefix);
}

void Goon::HitPatrolPoint() {
    int search = StateAlertSearch;
    // Only a guard in alert search returns to wandering at a patrol point; in any other state the
    // exchange fails and nothing changes.
    State.compare_exchange_strong(search, StateWander);
}

void Goon::SetAlert() {
    // An engaged or alarm-raising guard is already past searching, and a flashed one waits for its
    // timer; when refused, none of the settings below change either.
    const bool changed = ChangeState(State, StateAlertSearch, [](int s) {
        return s == StateIdle || s == StateNoSight || s == StateFlashed || s == StateRaiseAlarm || s == StateEngage;
    });
    if (!changed) return;
    // Alert settings: a wait of 20 against the normal 50, speed 2 against 1, and SwitchTime -1
    // instead of the default that SetCaution restores.
    DefWaitTime = 20;
    Speed.SetPos(2, 2);
    SwitchTime = -1;
    // From now on stand() shows the rifle's pose name plus the facing instead of "stand" plus the
    // facing.
    setStandAnim(firearm.Anim);
    NewAStar();
}

void Goon::SetCaution() {
    // Caution is refused only while flashed, so it also pulls a guard out of engage or alert
    // search.
    if (!ChangeState(State, StateCaution, [](int s) { return s == StateFlashed; })) return;
    DefWaitTime = 30;
    Speed.SetPos(1, 1);
    SwitchTime = DefSwitchTime.load();
}

void Goon::SetNormal() {
    // The next state is drawn before the swap: a draw of 0 gives wandering, any other value
    // patrolling.
    const int next = DrawIntn(2) == 0 ? StateWander : StatePatrol;
    if (!ChangeState(State, next, [](int s) { return s == StateFlashed; })) return;
    DefWaitTime = 50;
    Speed.SetPos(1, 1);
    // Undoes the rifle pose that SetAlert set.
    setStandAnim("stand");
}

int Goon::ApplyResistance(const class_::HitPayload& hit) {
    const auto [kind, amount] = hit;
    // Every other kind goes to Hurt with its amount unchanged.
    if (kind != class_::LabelBind && kind != class_::LabelSleep) return amount;
    // The particle appears only when ConsumeStatus accepts the share. Both kinds return 0, so a
    // bind or sleep hit never costs health.
    const double share = kind == class_::LabelBind ? amount * kBindShare : amount;
    if (ConsumeStatus(kind, share)) effects::StatusParticle(X(), Y(), kind)->Generate(ui::WorldEntry);
    return 0;
}

bool Goon::Hurt(int damage) {
    // The shake comes before Healthy::Hurt, so it happens even when that hit is refused for
    // invulnerability or death.
    if (GetEffected().Slept()) GetEffected().ScaleGradients(1, 1, kSleeperShake);
    return Healthy::Hurt(damage);
}

zarn::Result<std::shared_ptr<Goon>> NewGoon(zarn::rng::Source& random) {
    auto poses = Goon::loadAnimationMap();
    // Failing here returns before any entity exists, so there is nothing to unregister.
    if (!poses) return std::unexpected(poses.error());
    auto g = std::make_shared<Goon>();
    const zarn::event::CID id = g->Init();
    NewAI(*g, id, random);
    if (auto made = NewHuman(*g, std::move(*poses), "standRT", *g, random); !made) {
        // A failure after Init forgets the id, so no registered entity outlives a guard that was
        // never returned.
        zarn::event::ForgetEntity(id);
        return std::unexpected(made.error());
    }

    // The LabelGoon label is what makes another guard's shot that lands here count as friendly
    // fire and hold that guard's fire.
    g->Space = zarn::collision::NewFullSpace(kUnplaced, kUnplaced, g->W, g->H, class_::LabelGoon, id);
    zarn::collision::Add(g->Space);
    g->firearm = tools::firearms::NewRifle(random);

    // The current wait, wander and switch counters start equal to their defaults: 50, 100 and
    // 1500.
    g->SetHealth(kHealth);
    g->SetMaxHealth(kHealth);
    g->SetMass(kMass);
    g->Speed.SetPos(1, 1);
    g->DefWaitTime = 50;
    g->DefWanderTime = 100;
    g->DefSwitchTime = 1500;
    g->WaitTime = 50;
    g->WanderTime = 100;
    g->SwitchTime = 1500;
    g->WaitTimeRand = 10;
    g->WanderTimeRand = 20;
    g->SwitchTimeRand = 200;
    g->HearingRadius = kHearing;

    const std::shared_ptr<zarn::render::Compound> body = g->GetEffected().Animation();
    ui::Draw(g->R, static_cast<int>(g->Y()) + 32);

    // The overlay is a separate copy of the body, tinted by kInfraRed and attached at (0, -16)
    // from the guard. UpdateAnimation and stand therefore set its pose separately from the body's.
    std::shared_ptr<zarn::render::Modifiable> overlay = body->Copy();
    overlay->Modify({zarn::render::ColorBalance(kInfraRed[0], kInfraRed[1], kInfraRed[2])});
    overlay->SetVec(g->Vec().Attach(*g, 0, -16));
    g->SetOverlay(overlay);
    // If goggles are already on when the guard is made, the overlay is drawn at once; later goggle
    // use comes through the "IRGoggles" binding.
    if (tools::devices::IR_IN_USE.load()) g->DrawOverlay();

    id.Bind(lightUpWarmBlood, "IRGoggles");
    id.Bind(flashGoon, "FlashHit");
    id.Bind(effectFactorBindable(class_::LabelFire, 1), "FireHit");
    id.Bind(goonFragG, "FragHit");
    for (const auto& [name, handler] : effectedBindings()) id.Bind(handler, name);
    return g;
}

int flashGoon(zarn::event::CID id, const std::any&) {
    const std::shared_ptr<Goon> g = id.E<Goon>();
    // The entity is gone; keeping the binding makes this a no-op.
    if (!g) return zarn::event::KeepBinding;
    // Refused only when already flashed, so a second flash neither restarts the blindness nor
    // starts a second timer.
    if (!ChangeState(g->State, StateFlashed, [](int s) { return s == StateFlashed; })) {
        return zarn::event::KeepBinding;
    }
    // The weak pointer keeps the timer from holding the guard alive. After 7 seconds a plain store
    // sets wandering, whatever state the guard is in then.
    zarn::timing::GoAfter(kBlindness, [weak = std::weak_ptr<Goon>(g)] {
        if (const auto blinded = weak.lock()) blinded->State = StateWander;
    });
    return zarn::event::KeepBinding;
}

// The 5 damage goes straight to Hurt without ApplyResistance. Hurt answers true once in the
// guard's life, so Die runs once; a frag that lands during invulnerability does nothing.
int goonFragG(zarn::event::CID id, const std::any&) {
    // Nothing raises it yet; a frag that kills kills all the same.
    if (const std::shared_ptr<Goon> g = id.E<Goon>(); g && g->Hurt(kFragDamage)) g->Die();
    return zarn::event::KeepBinding;
}

}  // namespace characters
