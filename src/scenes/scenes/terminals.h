#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "characters/player.h"
#include "effects/hit_prop.h"
#include "zarn/epoch.h"
#include "zarn/rng/rng.h"

// Terminal levels: the level generator announces the level's four
// terminals; they are lit one at a time in a random order, and using the
// lit one ("TerminalDown") counts the level's terminals down and lights the
// next. Using the fourth completes the level.
//
//   Terminals::Start(player, *random);   // start of a terminal level
namespace scenes {

inline constexpr int TerminalCount = 4;
inline constexpr int TerminalID = 22;

class Terminals : public std::enable_shared_from_this<Terminals> {
public:
    // The shuffle is drawn from random now, on the level start's task, so
    // the order depends on the scene's generator alone.
    Terminals(std::weak_ptr<characters::Player> player, zarn::rng::Source& random);

    // Sets the terminal counter back to four and starts the monitor: a task
    // that takes the current scene's announcements until four terminals
    // have come (dropping the encoders'), lights the first of the shuffled
    // order and binds "TerminalDown" for everyone. The scene's end ends the
    // wait.
    static std::shared_ptr<Terminals> Start(std::weak_ptr<characters::Player> player, zarn::rng::Source& random);

    // The monitor's work for the scene of epoch; false when the scene ended
    // first.
    bool Monitor(zarn::Epoch epoch);
    // The lit terminal was used.
    void Down();

private:
    std::mutex mutex_;
    std::weak_ptr<characters::Player> player_;
    // For j = 3, 2, 1: the slot swapped with slot j.
    std::array<int, TerminalCount - 1> swaps_{};
    // The terminals still to use; the last is the lit one.
    std::vector<std::shared_ptr<effects::SpecialDoodad>> left_;
};

}  // namespace scenes
