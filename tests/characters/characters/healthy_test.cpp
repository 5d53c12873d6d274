#include "characters/healthy.h"

#include <gtest/gtest.h>

#include <chrono>

#include "characters/characters_fixture.h"
#include "zarn/epoch.h"

namespace characters::testing {
namespace {

using namespace std::chrono_literals;

using HealthyTest = CharactersTest;

// A landed hit takes its damage, makes the actor invulnerable, and answers
// true only to the hit that finds the health below 1.
TEST_F(HealthyTest, HurtTakesTheDamageAndAnswersWhetherItFoundTheActorDying) {
    struct Case {
        int health;
        int damage;
        int after;
        bool dying;
    };
    const Case cases[] = {
        {10, 3, 7, false},  {10, 9, 1, false}, {10, 10, 0, true}, {10, 25, -15, true},
        {1, 0, 1, false},   {0, 0, 0, true},   {-3, 0, -3, true}, {5, -2, 7, false},
    };
    for (const Case& c : cases) {
        Healthy h;
        h.SetInvulnMs(100);
        h.SetHealth(c.health);
        EXPECT_EQ(h.Hurt(c.damage), c.dying) << c.health << " - " << c.damage;
        EXPECT_EQ(h.Health(), c.after) << c.health << " - " << c.damage;
        EXPECT_TRUE(h.Invulnerable()) << c.health << " - " << c.damage;
        EXPECT_EQ(h.Dead(), c.dying) << c.health << " - " << c.damage;
    }
}

// For InvulnMs after a landed hit every hit is refused whole; on the
// engine clock, the invulnerability ends exactly then.
TEST_F(HealthyTest, HitsDuringInvulnerabilityChangeNothingUntilItEnds) {
    Healthy h;
    h.SetInvulnMs(100);
    h.SetHealth(10);
    ASSERT_FALSE(h.Hurt(2));
    struct Step {
        std::chrono::milliseconds advance;
        int damage;
        bool landed;
        int health;
    };
    const Step steps[] = {
        {0ms, 5, false, 8}, {99ms, 5, false, 8}, {1ms, 3, true, 5}, {50ms, 4, false, 5}, {50ms, 0, true, 5},
    };
    for (const Step& s : steps) {
        clock.Advance(s.advance);
        const bool wasInvulnerable = h.Invulnerable();
        h.Hurt(s.damage);
        EXPECT_EQ(wasInvulnerable, !s.landed) << s.advance.count() << " ms, " << s.damage;
        EXPECT_EQ(h.Health(), s.health) << s.advance.count() << " ms, " << s.damage;
        EXPECT_TRUE(h.Invulnerable());
    }
    clock.Advance(100ms);
    EXPECT_FALSE(h.Invulnerable());
}

// The end of the invulnerability belongs to the scene: a scene end drops
// it with the scene's actors.
TEST_F(HealthyTest, SceneEndDropsThePendingEndOfInvulnerability) {
    Healthy h;
    h.SetInvulnMs(100);
    h.SetHealth(10);
    h.Hurt(1);
    zarn::EndSceneEpoch();
    clock.Advance(1s);
    EXPECT_TRUE(h.Invulnerable());
}

// Once a hit found the actor dying, nothing hurts or heals it again.
TEST_F(HealthyTest, DeathIsLatchedOnceAndStopsEveryLaterHurtAndHeal) {
    Healthy h;
    h.SetInvulnMs(100);
    h.SetHealth(1);
    EXPECT_TRUE(h.Hurt(1));
    clock.Advance(100ms);
    EXPECT_FALSE(h.Invulnerable());
    EXPECT_FALSE(h.Hurt(1));
    EXPECT_FALSE(h.Hurt(0));
    h.Heal(5);
    EXPECT_EQ(h.Health(), 0);
    EXPECT_FALSE(h.Invulnerable()) << "a refused hit starts no invulnerability";
    EXPECT_TRUE(h.Dead());
}

TEST_F(HealthyTest, HealStopsAtTheMaximumWhenThereIsOne) {
    struct Case {
        int health;
        int maxHealth;
        int amount;
        int after;
    };
    const Case cases[] = {
        {5, 10, 3, 8}, {9, 10, 5, 10}, {10, 10, 1, 10}, {12, 10, 1, 10}, {9, 0, 5, 14}, {-2, 0, 1, -1},
    };
    for (const Case& c : cases) {
        Healthy h;
        h.SetHealth(c.health);
        h.SetMaxHealth(c.maxHealth);
        h.Heal(c.amount);
        EXPECT_EQ(h.Health(), c.after) << c.health << " + " << c.amount << " up to " << c.maxHealth;
    }
}

TEST_F(HealthyTest, ResistanceOfTheRecordPassesTheAmountAndItsDeathDoesNothing) {
    Healthy h;
    h.SetHealth(4);
    EXPECT_EQ(h.ApplyResistance({24, 17}), 17);
    EXPECT_EQ(h.ApplyResistance({28, 0}), 0);
    h.Die();
    EXPECT_EQ(h.Health(), 4);
    EXPECT_FALSE(h.Dead());
}

}  // namespace
}  // namespace characters::testing
