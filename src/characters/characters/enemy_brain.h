#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "characters/character.h"
#include "structure/grid.h"
#include "structure/point.h"
#include "zarn/collision/label.h"
#include "zarn/collision/reactive.h"
#include "zarn/event/cid.h"
#include "zarn/physics/vector.h"
#include "zarn/rng/rng.h"

// The brain the guard, the orb and the trash can share: a numbered state,
// three timers, a patrol route, an A* path over the level's weights and the
// player's last known position, on top of the walking body. The frame step
// (enemy_frame.h) runs it; the kinds plug in through the Enemy contract
// (enemy.h).
//
// Alerts, cautions, the all-clear and the noise detector reach an enemy on
// tasks of their own while its frame step runs. The multi-field parts (the
// route with its index, the player position, the paths waiting to be taken,
// the timers' random source) sit behind the enemy's lock, held for short
// sections only: never while a path is searched, a kind's operation runs
// or the foot's handlers are waited for. Paths are searched outside it on
// the level's weights, which nobody changes once the level is made. Only
// the frame step changes the path it walks, and under the lock, so that a
// search finishing on another task sees whether the enemy has one.
//
//   auto guard = std::make_shared<Guard>();
//   NewAI(*guard, guard->Init(), *zarn::SceneRandom());
//   guard->SetRoute(nodes, weights);
//   guard->State = StatePatrol;
namespace characters {

inline constexpr int StateIdle = 0;
inline constexpr int StateNoSight = 1;
inline constexpr int StateWait = 2;
inline constexpr int StateFlashed = 3;
inline constexpr int StatePatrol = 4;
inline constexpr int StateWander = 5;
inline constexpr int StateAlertSearch = 6;
inline constexpr int StateCaution = 7;
inline constexpr int StateRaiseAlarm = 8;
inline constexpr int StateEngage = 9;
inline constexpr int StateSweep = 10;

// Tiles (column, row); the last entry is the next tile to reach.
using TilePath = std::vector<structure::Point>;
// The level's path weights, shared by every enemy of the level and never
// changed once the level is made.
using PathWeights = std::shared_ptr<const structure::Grid>;

// A random timer: base plus the integer part (toward zero) of
// 2 x r x spread - spread, for r in [0, 1).
int SpreadTimer(int base, double spread, double r);

class AI : public Character {
public:
    AI() = default;

    // Step added to Delta on every frame of a wander leg.
    zarn::physics::Vector WanderVector;
    // Frames left to wait; -1 while a wander leg runs.
    std::atomic<int> WaitTime{0};
    std::atomic<int> WanderTime{0};
    // Frames until the next switch between patrolling and wandering; a
    // negative value never switches.
    std::atomic<int> SwitchTime{-1};
    std::atomic<int> DefWaitTime{0};
    std::atomic<int> DefWanderTime{0};
    std::atomic<int> DefSwitchTime{-1};
    std::atomic<double> WaitTimeRand{0};
    std::atomic<double> WanderTimeRand{0};
    std::atomic<double> SwitchTimeRand{0};
    // Pixels; the noise detector reads it.
    std::atomic<double> HearingRadius{0};
    std::atomic<int> AfterWaitState{StateAlertSearch};
    std::atomic<int> AfterSwitchState{StateWander};

    // The patrol route in tiles and the weights its paths are searched on;
    // the route starts again at its first point. Placement gives every
    // enemy at least one point.
    void SetRoute(std::vector<structure::Point> points, PathWeights weights);
    std::vector<structure::Point> PatrolPoints() const;
    bool HasPatrol() const;
    int NextPatrolNode() const;
    // Moves the route on by one point, round to the first.
    void AdvancePatrolNode();

    // The player's last known position in pixels; (-1, -1) at first.
    std::pair<double, double> PlayerPos() const;
    void SetPlayerPos(double x, double y);
    // Takes (x, y) as the player's position, as one step, when it lies
    // more than 32 pixels from the stored one; true when it did.
    bool MovePlayerPos(double x, double y);

    // Searches a path toward the player's last known tile in the alert
    // search, toward the route's next point in any other state, from the
    // tile under the position, and leaves it for the frame step to take.
    // An enemy with no path to walk has a found path at once: it is its
    // own from then on, and the frame step only moves it in. Otherwise the
    // path waits in place of whatever a search left waiting before: of
    // requests that overlap, the one made last wins, even when it found
    // nothing. A search that finds nothing (a goal off the grid or walled
    // off) takes nothing from the enemy: the path it walks, or has at once,
    // is kept, and it searches again only where its steering would anyway
    // (a path's end, or no path at all). Safe from any task. Without a route
    // or weights there is nothing to search and nothing changes.
    void NewAStar();
    // The noise detector's way in: the player was heard at (x, y), so the
    // enemy searches there. SearchAtTogether does this for many enemies.
    void SearchAt(double x, double y);

    // The timer for base and spread, drawn from the enemy's own source.
    int DrawTimer(int base, double spread);
    // Uniform in [0, n), from the enemy's own source.
    int DrawIntn(int n);
    // The generator the enemy's shots are jittered by: its own, apart from
    // the timers', so that how often the brain draws never moves its aim.
    zarn::rng::Source& Aim() const { return *aim_; }

    // The path being walked. Only the frame step changes it (steering,
    // AdoptPath, SetPath); read it from there, or between frames.
    const TilePath& Path() const { return path_; }
    // The frame step's path in place of the one walked, and of one found
    // while there was none.
    void SetPath(TilePath path);
    // Drops the path's last tile, the one just reached.
    void PassPathTile();
    // Whether a searched path is waiting to be taken; never an empty one.
    bool PathWaiting() const;
    // The frame step takes the searched paths in place of the one it walks:
    // the one found while it had none, then the one waiting after it, if
    // any. With onlyWhenLost only while it has no path to walk (a search
    // asked for then is walked in the same frame). Without a path waiting
    // the walked one stays.
    void AdoptPath(bool onlyWhenLost = false);

    // The blocked-frame counter of the frame step.
    int FramesStopped() const { return framesStopped_; }
    void SetFramesStopped(int n) { framesStopped_ = n; }

private:
    friend void NewAI(AI& ai, zarn::event::CID id, zarn::rng::Source& random);
    friend void SearchAtTogether(const std::vector<AI*>& listeners, double x, double y);

    // A search NewAStar asks for, numbered.
    struct PathRequest {
        structure::Point start;
        structure::Point goal;
        PathWeights weights;
        std::uint64_t ticket = 0;
    };
    // NewAStar in three steps: the request, taken under the lock (none
    // without a route or weights); the search, made outside it; the path
    // stored under it, unless a later request's path came first.
    std::optional<PathRequest> requestPath();
    void deliverPath(std::uint64_t ticket, TilePath path);

    mutable std::mutex mutex_;
    std::shared_ptr<zarn::rng::Source> random_;
    // Set once by NewAI, before any task can fire; draws lock by themselves.
    std::shared_ptr<zarn::rng::LockedGenerator> aim_;
    std::vector<structure::Point> patrolPoints_;
    PathWeights weights_;
    int nextPatrolNode_ = 0;
    double playerX_ = -1;
    double playerY_ = -1;
    // A path found while the enemy had none to walk: its own already, kept
    // whatever later searches find until the frame step moves it in.
    TilePath foundWhenLost_;
    // The path waiting to be taken after it; empty when none is.
    TilePath nextPath_;
    // Requests are numbered as they are made; a search that finishes after
    // a later request's result arrived is dropped.
    std::uint64_t requested_ = 0;
    std::uint64_t delivered_ = 0;

    // The frame step's own, which reads it unlocked and changes it under
    // the lock.
    TilePath path_;
    int framesStopped_ = 0;
};

// SearchAt(x, y) for each of listeners, as a noise that they all hear. The
// enemies whose searches go to the same tile over the same weights share one
// search outward from it; each path costs what its own search would, though
// of equal paths it may take another. No enemy's lock is held while the
// paths are searched, nor two at once.
void SearchAtTogether(const std::vector<AI*>& listeners, double x, double y);

// Makes ai the body and brain of the entity id (registering ai first when
// id is the global caller), with the values the members above start with,
// a random source of its own derived from random (one draw), and state 0.
// Binds on id "EnterFrame" to the frame step, "onHit" to onHitHealthy,
// "Alert", "AlertOff" and "Caution" to the handlers below and "StunStart" to
// the statistic "EnemyStunned"; the foot opens doors it reaches.
void NewAI(AI& ai, zarn::event::CID id, zarn::rng::Source& random);

// "Alert", payload class_::AlertPayload: a position more than 32 pixels
// from the stored one becomes the player's and the kind's SetAlert runs;
// otherwise nothing (the enemy that raised it hears its own position).
int alert(zarn::event::CID id, const std::any& payload);
// "Caution": the kind's SetCaution.
int caution(zarn::event::CID id, const std::any& payload);
// "AlertOff": the kind's SetNormal.
int alertOff(zarn::event::CID id, const std::any& payload);

// The foot's handler for doors: hits the door with the open code.
void aiCollideDoor(zarn::event::CID own, zarn::event::CID door);
const std::map<zarn::collision::Label, zarn::collision::OnHit>& aiCollisionBindings();

}  // namespace characters
