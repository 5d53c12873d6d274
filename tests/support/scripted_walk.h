/*
 * Sets up a walking test on a freshly generated level. StartLevelWithPlayer registers a scene
 * whose start task runs Build. Build generates the level, finds its highest door lock, makes and
 * places the player, and then stores all of that under mutex_ in one step. The accessors and path
 * helpers read that stored state, so they are meaningful only after StartLevelWithPlayer has
 * returned without failing.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "characters/player.h"
#include "class/labels.h"
#include "structure/generate_level.h"
#include "structure/level.h"
#include "structure/level_info.h"
#include "structure/level_requests.h"
#include "support/game_harness.h"
#include "support/level_actor.h"
#include "support/level_walking.h"
#include "tile/door_tile.h"
#include "zarn/collision/tree.h"
#include "zarn/render/composite_r.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/run_random.h"
#include "zarn/scene.h"

// A generated level with no enemies and the player landed on its start
// cell, in mode "Normal" and holding the highest keycard the level's doors
// ask for, for a test that steers it with keys only (LevelWalking).
namespace zarn::testsupport {

class ScriptedWalkTest : public LevelWalking<GameTest> {
protected:
    void StartLevelWithPlayer(std::int64_t seed) {
        // The prepare step installs a four-layer draw stack and registers the "walkLevel" scene
        // with Build as its start callback. The scene's other two callbacks only return true and
        // an empty NextScene.
        StartGame({.firstScene = "walkLevel", .seed = seed, .prepare = [this] {
                       render::SetDrawStack({std::make_shared<render::CompositeR>(0, 0),
                                             std::make_shared<render::CompositeR>(0, 0), render::NewHeap(false),
                                             render::NewHeap(true)});
                       const auto added = AddScene(
                           "walkLevel", [this](const std::string&, const std::any&) { Build(); }, [] { return true; },
                           [] { return NextScene{}; });
                       // An ASSERT inside this lambda returns only from the lambda, so a failed
                       // registration stops the prepare step, not the surrounding test method.
                       ASSERT_TRUE(added) << added.error().Message();
                   }});
        // player_ is still null here if Build returned early after one of its ADD_FAILURE reports,
        // so this assertion is where such a failure ends the test.
        std::lock_guard lock(mutex_);
        ASSERT_NE(player_, nullptr) << "the level scene made no player";
    }

    std::shared_ptr<characters::Player> Player() const {
        std::lock_guard lock(mutex_);
        return player_;
    }
    structure::Point Start() const {
        std::lock_guard lock(mutex_);
        return start_;
    }
    int HighestLock() const {
        std::lock_guard lock(mutex_);
        return highestLock_;
    }

    // The cells whose box holds the level's exit.
    std::vector<structure::Point> ExitCells() const { return ExitCellsOf(width_, height_); }

    // A* from the start over the cells a standing player's foot crosses.
    std::vector<structure::Point> PathTo(structure::Point goal) const {
        return PathOver(width_, height_, Start(), goal);
    }

    // A zero frameTime is the default and is passed through unchanged to LevelWalking::WalkAlong.
    bool WalkAlong(const std::vector<structure::Point>& path, int maxFrames,
                   std::chrono::nanoseconds frameTime = std::chrono::nanoseconds(0)) {
        return LevelWalking::WalkAlong(*Player(), path, maxFrames, frameTime);
    }

private:
    // On the scene's start task, before its first frame.
    void Build() {
        PrepareLevelWorld();

        const std::shared_ptr<rng::Source> random = SceneRandom();
        // The offer's size feeds GetLevelInfo below, and both calls draw from the same scene
        // source. On any error Build reports it and returns without setting player_.
        const auto offer = structure::GetLevelSelectInfo(3, 1, *random);
        if (!offer) {
            ADD_FAILURE() << "level offer: " << offer.error().Message();
            return;
        }
        auto info = structure::GetLevelInfo(3, 1, offer->size, 0, 0, *random);
        if (!info) {
            ADD_FAILURE() << "level: " << info.error().Message();
            return;
        }
        const structure::Level& level = *info->made.level;
        // Every tile of every layer is scanned, and only DoorTile instances count toward the
        // maximum. A level without doors leaves highest at 0.
        int highest = 0;
        for (const auto& layer : level) {
            for (const auto& column : layer) {
                for (const auto& t : column) {
                    if (auto door = std::dynamic_pointer_cast<tile::DoorTile>(t)) highest = std::max(highest, door->Lock());
                }
            }
        }
        // The start cell is the player's start position divided by the tile size and truncated.
        // For example, a start x of 100 with a tile width of 16 gives 6.25, which becomes column
        // 6.
        const structure::Point start{static_cast<int>(structure::PlayerStartX.load() / structure::TileWidthf64),
                                     static_cast<int>(structure::PlayerStartY.load() / structure::TileHeightf64)};
        auto made = characters::NewPlayer(random);
        if (!made) {
            ADD_FAILURE() << "player: " << made.error().Message();
            return;
        }
        auto player = *made;
        // The position is derived again from the start cell, not copied from the raw start
        // coordinates.
        const physics::Vector at = StandingOn(start.X, start.Y);
        player->SetPosition(at.X(), at.Y());
        // The keycard is set to match the highest lock found in the scan above.
        player->Keycard.store(highest);
        // Landed: the rappel is skipped.
        player->CID.RebindMapping(*player->Modes()->Find("Normal"));
        // This runs after the position and the mode binding are set, so the spaces are built from
        // the final state.
        player->UpdateSpaces();
        // All fields are published under one lock, so a reader that sees player_ set also sees the
        // matching start_, highestLock_ and level size.
        std::lock_guard lock(mutex_);
        // After this move, level still refers to the object that made_ now holds, which is why
        // Width and Height are read after it.
        made_ = std::move(info->made);
        width_ = level.Width();
        height_ = level.Height();
        start_ = start;
        highestLock_ = highest;
        player_ = std::move(player);
    }

    // The mutex is mutable so that the const accessors can lock it.
    mutable std::mutex mutex_;
    // The level stays whole for the test's length.
    structure::GeneratedLevel made_;
    std::shared_ptr<characters::Player> player_;
    structure::Point start_;
    int highestLock_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace zarn::testsupport
