/*
 * Keeps an actor's health in a Vitals block held by shared_ptr, so the invulnerability timer can
 * hold it through a weak pointer and stop without error if the actor is gone. Heal and Hurt change
 * it with atomic operations, and Hurt latches death with an exchange, so only one caller is told
 * to run Die.
 */
#include "characters/healthy.h"

#include <chrono>

#include "zarn/timing/timing.h"

namespace characters {

Healthy::Healthy() : vitals_(std::make_shared<Vitals>()) {}

int Healthy::ApplyResistance(const class_::HitPayload& hit) { return hit[1]; }

void Healthy::Die() {}

void Healthy::Heal(int amount) { add(amount, true); }

void Healthy::HealPastMax(int amount) { add(amount, false); }

void Healthy::add(int amount, bool capped) {
    // A dead actor cannot be healed.
    if (Dead()) return;
    int health = vitals_->health.load();
    int healed = 0;
    do {
        healed = health + amount;
        // The cap is reread on every retry, and 0 means no cap: health 60 with a maximum of 70,
        // healed by 25, becomes 70.
        const int cap = capped ? vitals_->maxHealth.load() : 0;
        if (cap > 0 && healed > cap) healed = cap;
    } while (!vitals_->health.compare_exchange_weak(health, healed));
}

bool Healthy::Hurt(int damage) {
    if (Dead()) return false;
    // Test and set in one step: of hits landing together, one gets through.
    if (vitals_->invulnerable.exchange(true)) return false;
    // fetch_sub returns the old value: 5 health hit for 5 leaves 0, which is below the default
    // threshold of 1.
    const int health = vitals_->health.fetch_sub(damage) - damage;
    zarn::timing::GoAfter(std::chrono::milliseconds(vitals_->invulnMs.load()),
                          [weak = std::weak_ptr<Vitals>(vitals_)] {
                              if (const auto v = weak.lock()) v->invulnerable.store(false);
                          });
    // Death is latched only by a hit that finds the health below the threshold; once latched, the
    // Dead check above refuses every later hit.
    return health < vitals_->deathBelow.load() && !vitals_->dead.exchange(true);
}

int Healthy::Health() const { return vitals_->health.load(); }

void Healthy::SetHealth(int health) { vitals_->health.store(health); }

int Healthy::MaxHealth() const { return vitals_->maxHealth.load(); }

void Healthy::SetMaxHealth(int maxHealth) { vitals_->maxHealth.store(maxHealth); }

bool Healthy::Invulnerable() const { return vitals_->invulnerable.load(); }

int Healthy::InvulnMs() const { return vitals_->invulnMs.load(); }

void Healthy::SetInvulnMs(int ms) { vitals_->invulnMs.store(ms); }

bool Healthy::Dead() const { return vitals_->dead.load(); }

void Healthy::SetDeathBelow(int health) { vitals_->deathBelow.store(health); }

}  // namespace characters
