#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "characters/floor_robot.h"
#include "characters/goon.h"
#include "characters/orb.h"
#include "characters/player.h"
#include "characters/player_rappel.h"
#include "characters/trash_can.h"
#include "class/world_hold.h"
#include "scenes/hub_scene.h"
#include "scenes/hub_trucks.h"
#include "scenes/level_scene.h"
#include "scenes/level_timer.h"
#include "scenes/run_state.h"
#include "scenes/run_world.h"
#include "scenes/sorvik_game.h"
#include "scenes/stored_kit.h"
#include "structure/level.h"
#include "support/level_walking.h"
#include "zarn/run_random.h"
#include "zarn/scene_progress.h"

namespace scenes {
namespace {

constexpr std::int64_t kSeed = 7;
constexpr int kLevelFrames = 6000;

std::string OfferText(const LevelChoice& c) {
    std::ostringstream out;
    out << "size " << c.size << " bonus " << c.bonus << " type " << c.levelType << " enemies " << c.enemyCount
        << " mix";
    for (double f : c.enemyFreq) out << ' ' << f;
    return out.str();
}

// What the kit holds, by name and number, so that two kits compare.
std::string KitText(const StoredKit& kit) {
    std::ostringstream out;
    for (const auto& f : kit.firearms) {
        out << f.Name << '/' << f.Damage << '/' << f.Delay << '/' << f.Spread << '/' << f.AmmoPerShot << '/'
            << f.Range << '/' << (f.Upgrades ? f.Upgrades->size() : 0) << ' ';
    }
    for (const auto& d : kit.devices) out << d.Name << '/' << d.Ammo << ' ';
    for (const auto& p : kit.pickups) {
        out << (p.Firearm() ? p.Firearm()->Name : p.Device() ? p.Device()->Name : std::string("-")) << ' ';
    }
    for (const auto& g : kit.grenades) out << g.Uses() << ' ';
    for (int a : kit.ammos) out << a << ' ';
    out << "keycard " << kit.keycard << " health " << kit.health;
    return out.str();
}

// The level's tiles layer by layer and its path weights, as two hashes:
// equal levels give equal text.
std::string LevelText(const RunLevel& run) {
    std::ostringstream tiles;
    for (const auto& layer : *run.level) {
        for (const auto& column : layer) {
            for (const auto& t : column) tiles << (t ? t->Id() : -1) << ',';
        }
        tiles << ';';
    }
    std::ostringstream weights;
    for (const auto& column : *run.weights) {
        for (int w : column) weights << w << ',';
    }
    std::ostringstream out;
    out << run.level->Width() << 'x' << run.level->Height() << " tiles #" << std::hash<std::string>{}(tiles.str())
        << " weights #" << std::hash<std::string>{}(weights.str());
    return out.str();
}

std::string KindOf(const std::shared_ptr<characters::Enemy>& e) {
    if (std::dynamic_pointer_cast<characters::Goon>(e)) return "guard";
    if (std::dynamic_pointer_cast<characters::Trashcan>(e)) return "trash can";
    if (std::dynamic_pointer_cast<characters::Orb>(e)) return "orb";
    return "enemy";
}

// The real game from its menu: a run of three levels, each chosen by a
// shot at the first truck of the hub, told as a trace of what the run
// showed (scenes, offers, levels, placements, kits).
class WholeRun : public zarn::testsupport::LevelWalking<SorvikGame> {
protected:
    std::vector<std::string> trace;

    void Note(const std::string& line) { trace.push_back(line); }

    // Reseeds the run at the menu and presses "Start Game": what follows
    // draws from the seed alone.
    void StartRunFromMenu() {
        ASSERT_EQ(Scene(), "menu");
        zarn::SeedRun(kSeed);
        ASSERT_NO_FATAL_FAILURE(PressStartGame());
        Note("levelSelect");
    }

    // In a landed hub, the offers noted and truck 1 shot; returns its offer.
    LevelChoice ChooseTruck1() {
        StepFrames(characters::RappelFrames + 2);
        const auto hub = CurrentHub();
        EXPECT_TRUE(hub && hub->player);
        if (!hub || !hub->player) return {};
        for (const auto& offer : hub->offers) Note("offer " + OfferText(offer));
        Note("kit " + KitText(Kit()));
        characters::Player& p = *hub->player;
        // The knife, from beside the truck's left end, facing it: a blade
        // has no jitter to miss by.
        p.SetPosition(TruckX - 20, TruckY(1) + 24);
        p.Stab();
        // The frame whose loop sees the choice ends the hub, and the level
        // starts before any frame of its own. The hit that chooses may land
        // after its frame's loop call: the hub then runs one frame more.
        for (int i = 0; i < 10 && !ChosenLevel(); ++i) StepFrames(1);
        if (const auto p = zarn::GetSceneProgress(); p.started > p.ended && Scene() == "levelSelect") StepFrames(1);
        EXPECT_TRUE(ChosenLevel()) << "the blow chose nothing, in mode " << p.Mode() << " facing " << p.Dir();
        EXPECT_TRUE(AwaitScene("gameLevel"));
        Note("gameLevel");
        return hub->offers[1];
    }

    // The level just started, before its first frame: its timer, its
    // enemies as the offer asked, its tiles.
    void CheckLevelStart(const LevelChoice& offer) {
        const auto timer = RunningLevelTimer();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->Left()->load(), kLevelFrames);
        StepFrames(1);
        EXPECT_EQ(timer->Left()->load(), kLevelFrames - 1);

        const auto level = CurrentLevel();
        ASSERT_TRUE(level && level->level && level->weights);
        Note("level " + LevelText(*level));

        const auto placed = RunningLevelEnemies();
        const std::size_t count = placed.enemies.size() + placed.robots.size();
        EXPECT_EQ(count, static_cast<std::size_t>(offer.enemyCount));
        constexpr const char* kinds[] = {"guard", "trash can", "floor robot", "orb"};
        for (const auto& e : placed.enemies) {
            const std::string kind = KindOf(e);
            Note(kind + " at " + std::to_string(std::lround(e->GetX())) + "," + std::to_string(std::lround(e->GetY())));
            for (std::size_t k = 0; k < 4; ++k) {
                if (kind == kinds[k]) {
                    EXPECT_GT(offer.enemyFreq[k], 0) << kind << " placed though the mix has none";
                }
            }
        }
        for (const auto& r : placed.robots) {
            Note("floor robot at " + std::to_string(std::lround(r->X())) + "," + std::to_string(std::lround(r->Y())));
            EXPECT_GT(offer.enemyFreq[2], 0) << "floor robot placed though the mix has none";
        }
    }

    // The player down the rope, then along A* to the exit with the world
    // held still, so no enemy's timing decides the walk; the console
    // completes a level the walk could not.
    void FinishLevel(bool walk) {
        StepFrames(characters::RappelFrames + 2);
        const auto player = CurrentPlayer();
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->Mode(), "Normal");
        bool walked = false;
        if (walk) {
            const auto level = CurrentLevel();
            const int width = level->level->Width();
            const int height = level->level->Height();
            const structure::Point start{static_cast<int>(structure::PlayerStartX.load() / structure::TileWidthf64),
                                         static_cast<int>(structure::PlayerStartY.load() / structure::TileHeightf64)};
            const auto exits = ExitCellsOf(width, height);
            ASSERT_FALSE(exits.empty()) << "a level without an exit";
            const auto path = PathOver(width, height, start, exits.front());
            class_::HoldWorld(true);
            walked = !path.empty() && WalkAlong(*player, path, static_cast<int>(path.size()) * 40);
            class_::HoldWorld(false);
            EXPECT_TRUE(walked) << "stuck at " << player->X() << "," << player->Y() << " on a path of "
                                << path.size();
        }
        if (!walked) Console("c completeLevel");
        StepFrames(3);
    }

    // One run from the menu: three levels, then the completion screen and
    // back to the menu.
    void PlayRun() {
        StartRunFromMenu();
        for (int zone = 0; zone < 3; ++zone) {
            const LevelChoice offer = ChooseTruck1();
            CheckLevelStart(offer);
            FinishLevel(zone == 0);
            if (zone < 2) {
                ASSERT_TRUE(AwaitScene("levelSelect")) << "after level " << zone + 1;
                EXPECT_EQ(zonesCleared.load(), zone + 1);
                Note("levelSelect, cleared " + std::to_string(zonesCleared.load()) + ", kit " + KitText(Kit()));
            }
        }
        ASSERT_TRUE(AwaitScene("gameComplete"));
        Note("gameComplete, kit " + KitText(Kit()));
        ASSERT_NO_FATAL_FAILURE(BackToTheMenu());
    }
};

// Menu, hub, three levels (the first walked to its exit by keys, the
// others completed from the console) and the completion screen; played
// twice from one seed, the two runs show the same thing.
TEST_F(WholeRun, ThreeLevelsToTheCompletionScreenAndTheSameRunFromTheSameSeed) {
    StartAtMenu();
    StepFrames(1);
    PlayRun();
    const std::vector<std::string> first = std::move(trace);
    trace.clear();
    ASSERT_FALSE(HasFatalFailure());
    PlayRun();
    EXPECT_EQ(trace, first);
}

}  // namespace
}  // namespace scenes
