#pragma once

#include "characters/effected.h"
#include "characters/enemy_brain.h"
#include "effects/consumer.h"
#include "zarn/collision/space.h"

// What a kind of enemy gives the shared brain. The brain's frame step calls
// these on the frame's task, holding none of the enemy's locks; SetAlert,
// SetCaution and SetNormal also come from the alert, caution and all-clear
// tasks. ConsumeStatus is the status intake of the effects' contract.
//
//   class Guard : public EnemyKind<Human> { ... Look, ReactToPlayer, ... };
namespace characters {

class Enemy : public virtual effects::EffectConsumer {
public:
    virtual ~Enemy() = default;

    // The blocking box under the foot; none when the way is free.
    virtual zarn::collision::Space FootCheck() const = 0;
    virtual AI& GetAI() = 0;
    // The brain reads whether the enemy is stunned or asleep.
    virtual Effected& GetEffected() = 0;
    // The last tile of a path was reached.
    virtual void HitPatrolPoint() = 0;
    // On every frame that is not cut short: what the enemy sees, and the
    // state that follows.
    virtual void Look() = 0;
    // The attack at the player's last known position.
    virtual void ReactToPlayer() = 0;
    // A new alert position arrived.
    virtual void SetAlert() = 0;
    // "Caution", and an alert search that stays blocked.
    virtual void SetCaution() = 0;
    // "AlertOff".
    virtual void SetNormal() = 0;
    // Moves the body by Delta.
    virtual void ShiftDelta() = 0;
    // The sweep state's step, in the frame's order like every state's; only
    // the orb sweeps.
    virtual void Sweep() {}
};

// An enemy on the brain and a status record (Human or Droid): the body's
// foot check and move, and the record, answer their parts of the contract;
// the kind gives the rest.
template <class Flesh>
class EnemyKind : public AI, public Flesh, public Enemy {
public:
    zarn::collision::Space FootCheck() const override { return AI::FootCheck(); }
    AI& GetAI() override { return *this; }
    Effected& GetEffected() override { return Flesh::GetEffected(); }
    void ShiftDelta() override { AI::ShiftDelta(); }
};

}  // namespace characters
