#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <vector>

#include "characters/player.h"
#include "class/labels.h"
#include "structure/astar.h"
#include "structure/level.h"
#include "support/level_actor.h"
#include "tile/door_tile.h"
#include "zarn/collision/tree.h"

// Steering a landed player with keys alone across a level of width x
// height cells: the cells of the level's exit, an A* path over the cells a
// standing player's foot crosses, and a walk along it that presses and
// releases W, A, S and D frame by frame. Mixed into a game test, whose
// keys and frames it plays.
namespace zarn::testsupport {

template <class Game>
class LevelWalking : public Game {
protected:
    // The cells whose box holds the level's exit.
    static std::vector<structure::Point> ExitCellsOf(int width, int height) {
        std::vector<structure::Point> cells;
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                if (CellHits(x, y, class_::LabelLevelEnd) && !Blocked(x, y)) cells.push_back({x, y});
            }
        }
        return cells;
    }

    // A* over the cells a standing player's foot crosses: no wall, grate or
    // foot in the cell (doors open for the keycard); empty when the goal
    // cannot be reached that way.
    static std::vector<structure::Point> PathOver(int width, int height, structure::Point start,
                                                  structure::Point goal) {
        structure::Grid weights(width, std::vector<int>(height, 0));
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                if (Blocked(x, y)) weights[x][y] = kBlockedWeight;
            }
        }
        auto path = structure::AStar(start, goal, weights);
        std::reverse(path.begin(), path.end());
        for (const auto& p : path) {
            if (weights[p.X][p.Y] == kBlockedWeight) return {};
        }
        return path;
    }

    // Steers along the path, one waypoint after another, for at most
    // maxFrames, moving engine time by frameTime after each; true once the
    // level is complete.
    bool WalkAlong(characters::Player& p, const std::vector<structure::Point>& path, int maxFrames,
                   std::chrono::nanoseconds frameTime = std::chrono::nanoseconds(0)) {
        if (path.empty()) return p.LevelComplete.load();
        std::size_t next = 1;
        for (int frame = 0; frame < maxFrames && !p.LevelComplete.load(); ++frame) {
            const structure::Point& cell = path[std::min(next, path.size() - 1)];
            const physics::Vector at = StandingOn(cell.X, cell.Y);
            const double dx = at.X() - p.X();
            const double dy = at.Y() - p.Y();
            if (std::abs(dx) <= 1 && std::abs(dy) <= 1 && next + 1 < path.size()) ++next;
            // A door opens for its own keycard only, so the walker holds the
            // one of the next door, as the level's keycard pickups hand them
            // out on the way.
            const structure::Point& ahead = path[std::min(next, path.size() - 1)];
            if (const int lock = LockAt(ahead.X, ahead.Y); lock != 0) p.Keycard.store(lock);
            SteerAxis(dx, p.Delta.X(), "A", "D");
            SteerAxis(dy, p.Delta.Y(), "W", "S");
            this->StepFrames(1);
            if (frameTime.count() > 0) this->Advance(frameTime);
        }
        for (const char* key : {"W", "A", "S", "D"}) this->Release(key);
        return p.LevelComplete.load();
    }

    // The lock of the door in the cell; 0 for none.
    static int LockAt(int x, int y) {
        const auto probe = collision::NewUnassignedSpace(x * 16 + 1, y * 16 + 1, 14, 14);
        const auto box = collision::HitLabel(probe, class_::LabelDoor);
        const auto door = box ? box.GetCID().template E<tile::DoorTile>() : nullptr;
        return door ? door->Lock() : 0;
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
        wantLess ? this->Press(less) : this->Release(less);
        wantMore ? this->Press(more) : this->Release(more);
    }

    static bool CellHits(int x, int y, collision::Label label) {
        const auto probe = collision::NewUnassignedSpace(x * 16 + 1, y * 16 + 1, 14, 14);
        return static_cast<bool>(collision::HitLabel(probe, label));
    }
    static bool Blocked(int x, int y) {
        return CellHits(x, y, class_::LabelSolid) || CellHits(x, y, class_::LabelCrawlspace) ||
               CellHits(x, y, class_::LabelOrbFoot) || CellHits(x, y, class_::LabelRoomba);
    }
};

}  // namespace zarn::testsupport
