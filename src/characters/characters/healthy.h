#pragma once

#include <atomic>
#include <memory>

#include "class/payloads.h"

// Health and death of every actor. A landed hit makes its actor
// invulnerable for a short while, so a burst of hits in one frame costs it
// one hit's damage; death is latched the first time it is found, so a kind's
// Die runs once however many tasks hit at the same moment.
//
//   if (actor->Hurt(actor->ApplyResistance(hit))) actor->Die();
namespace characters {

// What can be damaged, healed and killed.
class Damageable {
public:
    virtual ~Damageable() = default;

    // The damage a hit (kind, amount) does to this actor.
    virtual int ApplyResistance(const class_::HitPayload& hit) = 0;
    // The kind's death; run by whoever Hurt answered true.
    virtual void Die() = 0;
    virtual void Heal(int amount) = 0;
    // Takes damage; true when this call found the actor dying, which it
    // answers once in the actor's life: the caller then runs Die.
    virtual bool Hurt(int damage) = 0;
};

// The health values, shared with what has to outlive or watch the record:
// the timer that ends the invulnerability holds it, and the actor's status
// record reads the dead latch through it.
struct Vitals {
    std::atomic<int> health{0};
    // 0: no upper bound.
    std::atomic<int> maxHealth{0};
    std::atomic<bool> invulnerable{false};
    // Milliseconds of invulnerability after a landed hit.
    std::atomic<int> invulnMs{0};
    // Set once, by the landed hit that finds the health below deathBelow.
    std::atomic<bool> dead{false};
    // Most actors die below 1; the player lives on at 0.
    std::atomic<int> deathBelow{1};
};

// The default health record. Every operation is safe from any task.
class Healthy : public Damageable {
public:
    Healthy();
    Healthy(const Healthy&) = delete;
    Healthy& operator=(const Healthy&) = delete;

    // The amount, unchanged.
    int ApplyResistance(const class_::HitPayload& hit) override;
    // Nothing: kinds give their own.
    void Die() override;
    // Adds the amount, capped at the maximum when there is one; nothing once
    // dead.
    void Heal(int amount) override;
    // Adds the amount whatever the maximum; nothing once dead.
    void HealPastMax(int amount);
    // Refused (false, nothing changes) while invulnerable or once dead.
    // Otherwise, in one step, the actor becomes invulnerable and loses the
    // damage (0 too); the invulnerability ends InvulnMs later on the engine
    // clock, unless the scene ends first. True when the health is now below
    // the death threshold and no earlier hit had found it so: that hit
    // latches death.
    bool Hurt(int damage) override;

    int Health() const;
    void SetHealth(int health);
    int MaxHealth() const;
    void SetMaxHealth(int maxHealth);
    bool Invulnerable() const;
    int InvulnMs() const;
    void SetInvulnMs(int ms);
    bool Dead() const;
    // The health below which a landed hit kills: 1 unless set.
    void SetDeathBelow(int health);

    std::shared_ptr<const Vitals> GetVitals() const { return vitals_; }

private:
    void add(int amount, bool capped);

    std::shared_ptr<Vitals> vitals_;
};

}  // namespace characters
