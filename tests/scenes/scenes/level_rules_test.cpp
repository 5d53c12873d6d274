/*
 * Tests that starting the level rules from one setup binds noise hearing, puddle placing, the
 * alert song, the pause, the level timer and the sweep's guards, and that ending them stops all of
 * these. The fixture builds each setup around a small level, a shared enemy list, a song recorder
 * and a guard counter. Raise waits for the bus to go idle, so each expectation sees the event's
 * effect.
 */
#include "scenes/level_rules.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "scenes/puddles.h"
#include "scenes/rules_fixture.h"
#include "tile/ids.h"
#include "tile/init_tiles.h"
#include "zarn/event/event.h"

namespace scenes::testing {
namespace {

class LevelRulesTest : public RulesTest {
protected:
    // Cell (1, 1) of layer 0 is the only floor, so a water puddle at (20, 20) with 16-pixel cells
    // has floor to lie on.
    LevelRulesSetup Rules() {
        tile::InitTiles();
        auto level = std::make_shared<structure::Level>(structure::NewLevel(4, 4));
        (*level)[0][1][1]->AssignRenderable(0, tile::Floor);
        LevelRulesSetup setup;
        setup.level = level;
        setup.enemies = enemies;
        // The ten-frame count reaches 0 after 10 frames, and the eleventh frame raises the sweep.
        setup.levelFrames = 10;
        setup.switchSong = [this](const std::string& song) { songs->Play(song); };
        // No enemy is returned; the counter only records how many guards the sweep asked for.
        setup.placeGuard = [this]() -> std::shared_ptr<characters::Enemy> {
            ++guards;
            return nullptr;
        };
        return setup;
    }
    static void Raise(const std::string& name, std::any payload = {}) {
        zarn::event::Trigger(name, std::move(payload));
        zarn::event::AwaitIdle();
    }

    std::shared_ptr<LevelEnemies> enemies = std::make_shared<LevelEnemies>();
    std::shared_ptr<Songs> songs = std::make_shared<Songs>();
    std::atomic<int> guards{0};
};

// Everything a level needs is bound by its start.
TEST_F(LevelRulesTest, StartBindsEveryRule) {
    auto enemy = Enemy(100, 100, {{1, 1}}, characters::StatePatrol);
    enemy->HearingRadius = 48;
    enemies->Append(enemy);
    const LevelRulesSetup setup = Rules();
    auto rules = LevelRules::Start(setup);
    zarn::event::AwaitApplied();

    // The noise is 20 pixels right of the enemy, within its hearing radius of 48.
    Raise("Noise", class_::NoisePayload{120, 100, 3});
    EXPECT_EQ(enemy->State.load(), characters::StateAlertSearch);
    Raise("TilePlace", class_::TilePlacePayload{PuddleWater, 20, 20});
    EXPECT_NE((*setup.level)[1][1][1], nullptr);
    Raise("Alert");
    EXPECT_EQ(songs->Played(), std::vector<std::string>{AlertSong});
    Raise("KeyDownP");
    EXPECT_TRUE(Paused());
    // The second P resumes the level so the frames below can run the timer.
    Raise("KeyDownP");
    frames.Step(11);
    EXPECT_EQ(rules.timer->Left()->load(), 0);
    // The first guard is due 5 s into the sweep, and the next frame places it.
    clock.Advance(std::chrono::seconds(5));
    frames.Step(1);
    EXPECT_EQ(guards.load(), 1);
    rules.End();
}

// After the end, a late alert starts no song, no counter counts, no guard
// comes, and a pause left on holds nothing.
TEST_F(LevelRulesTest, EndStopsThem) {
    auto rules = LevelRules::Start(Rules());
    zarn::event::AwaitApplied();
    frames.Step(11);
    // P is left on here, so End must also release the held world.
    Raise("KeyDownP");
    rules.End();
    EXPECT_FALSE(class_::WorldHeld());
    Raise("Alert");
    clock.Advance(std::chrono::seconds(30));
    frames.Step(3);
    EXPECT_TRUE(songs->Played().empty());
    EXPECT_EQ(guards.load(), 0);
}

}  // namespace
}  // namespace scenes::testing
