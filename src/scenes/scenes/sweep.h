#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "characters/enemy.h"
#include "scenes/level_enemies.h"
#include "zarn/timing/clock.h"

// The sweep: once the level timer has run out ("LevelSweep"), six guards
// enter the level, one every five seconds, and join its enemies.
//
// The guards come from the level's frame handler, never from a wait of
// their own: a wait that ends during the next scene's start would put a
// guard into that scene. Each frame counts the time since the last frame
// unless the world is held, so a pause holds the sweep exactly, and the
// guards whose time has come are placed on that frame. Once the level has
// ended no guard is placed, even one already due.
//
//   auto sweep = Sweep::Start(placeGuard, enemies);   // level start
//   sweep->End();                                      // level end
namespace scenes {

inline constexpr int SweepGuards = 6;
inline constexpr zarn::timing::Clock::duration SweepInterval = std::chrono::seconds(5);

class Sweep {
public:
    // Places one sweep guard in the level and returns it (none when it
    // could not). It runs on the frame's dispatch: it may bind, but never
    // wait for the bus.
    using PlaceGuard = std::function<std::shared_ptr<characters::Enemy>()>;

    Sweep(PlaceGuard place, std::shared_ptr<LevelEnemies> enemies);

    // Bound for everyone to "LevelSweep" (Begin) and "EnterFrame" (Tick).
    static std::shared_ptr<Sweep> Start(PlaceGuard place, std::shared_ptr<LevelEnemies> enemies);

    // The timer ran out: the clock of the sweep starts now. Once only.
    void Begin();
    // False once every guard is in or the level is over.
    bool Tick();
    void End();

    int Placed() const;

private:
    mutable std::mutex mutex_;
    PlaceGuard place_;
    std::shared_ptr<LevelEnemies> enemies_;
    bool begun_ = false;
    bool over_ = false;
    int placed_ = 0;
    zarn::timing::Clock::duration elapsed_{};
    zarn::timing::TimePoint lastFrame_{};
};

}  // namespace scenes
