/*
 * Tests the noise detector that BindNoiseDetector hooks to a LevelEnemies list. Each case starts
 * with NextScene and a fresh list holding one enemy at (100, 100). It fires a "Noise" event whose
 * payload is (x, y, volume). It then checks whether the enemy switched to StateAlertSearch with
 * its player position at the noise, or kept both its state and its position. AwaitApplied runs
 * before the trigger so the binding is in place, and AwaitIdle runs before the reads so the
 * handler has finished.
 */
#include "scenes/level_noise.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "scenes/rules_fixture.h"
#include "zarn/event/event.h"

namespace scenes::testing {
namespace {

using NoiseTest = RulesTest;

struct NoiseCase {
    std::string name;
    double hearing;
    int state;
    // Where the enemy searches already (its player position).
    std::pair<double, double> searching;
    bool dead;
    // The noise, from an enemy standing at (100, 100).
    class_::NoisePayload noise;
    // With hearing 48 and volume 3, a noise 50 away is heard, as at (150, 100) or (130, 140), but
    // one 51 away is not.
    bool heard;
};

TEST_F(NoiseTest, WhoHearsANoise) {
    const NoiseCase cases[] = {
        {"within hearing plus volume", 48, characters::StatePatrol, {-1, -1}, false, {150, 100, 3}, true},
        {"one pixel beyond", 48, characters::StatePatrol, {-1, -1}, false, {151, 100, 3}, false},
        {"slanting, within", 48, characters::StatePatrol, {-1, -1}, false, {130, 140, 3}, true},
        {"deaf", 0, characters::StatePatrol, {-1, -1}, false, {101, 100, 500}, false},
        {"dead", 48, characters::StatePatrol, {-1, -1}, true, {101, 100, 50}, false},
        {"searching 32 away", 48, characters::StateAlertSearch, {100, 132}, false, {100, 100, 3}, false},
        {"searching 33 away", 48, characters::StateAlertSearch, {100, 133}, false, {100, 100, 3}, true},
        {"near an old spot, not searching", 48, characters::StateCaution, {100, 110}, false, {100, 100, 3}, true},
    };
    for (const auto& c : cases) {
        NextScene();
        auto enemies = std::make_shared<LevelEnemies>();
        auto enemy = Enemy(100, 100, {{1, 1}}, c.state);
        enemy->HearingRadius = c.hearing;
        enemy->SetPlayerPos(c.searching.first, c.searching.second);
        // A hurt of 1000 kills the enemy, and a dead enemy hears nothing.
        if (c.dead) enemy->Hurt(1000);
        enemies->Append(enemy);
        BindNoiseDetector(enemies);
        zarn::event::AwaitApplied();

        zarn::event::Trigger("Noise", c.noise);
        zarn::event::AwaitIdle();
        const auto [px, py] = enemy->PlayerPos();
        if (c.heard) {
            EXPECT_EQ(enemy->State.load(), characters::StateAlertSearch) << c.name;
            EXPECT_EQ(px, c.noise[0]) << c.name;
            EXPECT_EQ(py, c.noise[1]) << c.name;
        } else {
            EXPECT_EQ(enemy->State.load(), c.state) << c.name;
            EXPECT_EQ(px, c.searching.first) << c.name;
            EXPECT_EQ(py, c.searching.second) << c.name;
        }
    }
}

// Noises walk the list while the sweep appends to it.
TEST_F(NoiseTest, NoisesDuringAppends) {
    auto enemies = std::make_shared<LevelEnemies>();
    BindNoiseDetector(enemies);
    zarn::event::AwaitApplied();
    std::vector<std::shared_ptr<zarn::testsupport::TestEnemy>> made;
    for (int i = 0; i < 20; ++i) made.push_back(Enemy(100, 100, {{1, 1}}, characters::StatePatrol));
    for (auto& e : made) e->HearingRadius = 48;
    // Twenty noises at (120, 100) are each 20 away, so they are within 48 plus 3, and they
    // interleave with the appends.
    for (auto& e : made) {
        zarn::event::Trigger("Noise", class_::NoisePayload{120, 100, 3});
        enemies->Append(e);
    }
    zarn::event::AwaitIdle();
    // This noise is 80 away, within 48 plus 50, and 60 from (120, 100), so even an enemy already
    // searching there moves its spot.
    zarn::event::Trigger("Noise", class_::NoisePayload{180, 100, 50});
    zarn::event::AwaitIdle();
    for (const auto& e : made) EXPECT_EQ(e->PlayerPos(), (std::pair<double, double>{180, 100}));
}

}  // namespace
}  // namespace scenes::testing
