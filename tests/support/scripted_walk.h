#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "characters/player.h"
#include "class/labels.h"
#include "structure/generate_level.h"
#include "structure/astar.h"
#include "structure/level.h"
#include "structure/level_info.h"
#include "structure/level_requests.h"
#include "support/game_harness.h"
#include "support/level_actor.h"
#include "tile/door_tile.h"
#include "zarn/collision/tree.h"
#include "zarn/render/composite_r.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/run_random.h"
#include "zarn/scene.h"

// A generated level with no enemies and the player landed on its start
// cell, in mode "Normal" and holding the highest keycard the level's doors
// ask for. The test steers it with keys only: WalkAlong presses and
// releases W, A, S and D frame by frame along an A* path over the cells its
// foot can cross, and hands it the keycard of each door it comes to.
namespace zarn::testsupport {

class ScriptedWalkTest : public GameTest {
protected:
    void StartLevelWithPlayer(std::int64_t seed) {
        StartGame({.firstScene = "walkLevel", .seed = seed, .prepare = [this] {
                       render::SetDrawStack({std::make_shared<render::CompositeR>(0, 0),
                                             std::make_shared<render::CompositeR>(0, 0), render::NewHeap(false),
                                             render::NewHeap(true)});
                       const auto added = AddScene(
                           "walkLevel", [this](const std::string&, const std::any&) { Build(); }, [] { return true; },
                           [] { return NextScene{}; });
                       ASSERT_TRUE(added) << added.error().Message();
                   }});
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
    std::vector<structure::Point> ExitCells() const {
        std::vector<structure::Point> cells;
        for (int x = 0; x < width_; ++x) {
            for (int y = 0; y < height_; ++y) {
                if (CellHits(x, y, class_::LabelLevelEnd) && !Blocked(x, y)) cells.push_back({x, y});
            }
        }
        return cells;
    }

    // A* over the cells a standing player's foot crosses: no wall, grate or
    // foot in the cell (doors open for the keycard).
    std::vector<structure::Point> PathTo(structure::Point goal) const {
        structure::Grid weights(width_, std::vector<int>(height_, 0));
        for (int x = 0; x < width_; ++x) {
            for (int y = 0; y < height_; ++y) {
                if (Blocked(x, y)) weights[x][y] = kBlockedWeight;
            }
        }
        auto path = structure::AStar(Start(), goal, weights);
        std::reverse(path.begin(), path.end());
        for (const auto& p : path) {
            if (weights[p.X][p.Y] == kBlockedWeight) return {};
        }
        return path;
    }

    // Steers along the path, one waypoint after another, for at most
    // maxFrames, moving engine time by frameTime after each; true once the
    // level is complete.
    bool WalkAlong(const std::vector<structure::Point>& path, int maxFrames,
                   std::chrono::nanoseconds frameTime = std::chrono::nanoseconds(0)) {
        auto p = Player();
        std::size_t next = 1;
        for (int frame = 0; frame < maxFrames && !p->LevelComplete.load(); ++frame) {
            const structure::Point& cell = path[std::min(next, path.size() - 1)];
            const physics::Vector at = StandingOn(cell.X, cell.Y);
            const double dx = at.X() - p->X();
            const double dy = at.Y() - p->Y();
            if (std::abs(dx) <= 1 && std::abs(dy) <= 1 && next + 1 < path.size()) ++next;
            // A door opens for its own keycard only, so the walker holds the
            // one of the next door, as the level's keycard pickups hand them
            // out on the way.
            if (const int lock = LockAt(path[next].X, path[next].Y); lock != 0) p->Keycard.store(lock);
            SteerAxis(dx, p->Delta.X(), "A", "D");
            SteerAxis(dy, p->Delta.Y(), "W", "S");
            StepFrames(1);
            if (frameTime.count() > 0) Advance(frameTime);
        }
        for (const char* key : {"W", "A", "S", "D"}) Release(key);
        return p->LevelComplete.load();
    }

private:
    static constexpr int kBlockedWeight = 1000000;

    // Presses towards the target while it lies beyond the distance the
    // present speed coasts (about half of it with friction), releases both
    // keys otherwise.
    void SteerAxis(double distance, double speed, const char* less, const char* more) {
        const double coast = 0.5 + 0.5 * std::abs(speed);
        const bool wantLess = distance < -coast;
        const bool wantMore = distance > coast;
        wantLess ? Press(less) : Release(less);
        wantMore ? Press(more) : Release(more);
    }

    bool CellHits(int x, int y, collision::Label label) const {
        const auto probe = collision::NewUnassignedSpace(x * 16 + 1, y * 16 + 1, 14, 14);
        return static_cast<bool>(collision::HitLabel(probe, label));
    }
    bool Blocked(int x, int y) const {
        return CellHits(x, y, class_::LabelSolid) || CellHits(x, y, class_::LabelCrawlspace) ||
               CellHits(x, y, class_::LabelOrbFoot) || CellHits(x, y, class_::LabelRoomba);
    }
    // The lock of the door in the cell; 0 for none.
    int LockAt(int x, int y) const {
        const auto probe = collision::NewUnassignedSpace(x * 16 + 1, y * 16 + 1, 14, 14);
        const auto box = collision::HitLabel(probe, class_::LabelDoor);
        const auto door = box ? box.GetCID().E<tile::DoorTile>() : nullptr;
        return door ? door->Lock() : 0;
    }

    // On the scene's start task, before its first frame.
    void Build() {
        PrepareLevelWorld();

        const std::shared_ptr<rng::Source> random = SceneRandom();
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
        int highest = 0;
        for (const auto& layer : level) {
            for (const auto& column : layer) {
                for (const auto& t : column) {
                    if (auto door = std::dynamic_pointer_cast<tile::DoorTile>(t)) highest = std::max(highest, door->Lock());
                }
            }
        }
        const structure::Point start{static_cast<int>(structure::PlayerStartX.load() / structure::TileWidthf64),
                                     static_cast<int>(structure::PlayerStartY.load() / structure::TileHeightf64)};
        auto made = characters::NewPlayer(random);
        if (!made) {
            ADD_FAILURE() << "player: " << made.error().Message();
            return;
        }
        auto player = *made;
        const physics::Vector at = StandingOn(start.X, start.Y);
        player->SetPosition(at.X(), at.Y());
        player->Keycard.store(highest);
        // Landed: the rappel is skipped.
        player->CID.RebindMapping(*player->Modes()->Find("Normal"));
        player->UpdateSpaces();
        std::lock_guard lock(mutex_);
        made_ = std::move(info->made);
        width_ = level.Width();
        height_ = level.Height();
        start_ = start;
        highestLock_ = highest;
        player_ = std::move(player);
    }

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
