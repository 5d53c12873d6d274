#pragma once

#include <memory>

#include "characters/player.h"
#include "scenes/alert.h"
#include "scenes/level_enemies.h"
#include "scenes/level_timer.h"
#include "scenes/sweep.h"
#include "scenes/terminals.h"
#include "structure/level.h"
#include "ui/element.h"
#include "zarn/rng/rng.h"

// The level-wide rules a level installs at its start and stops at its end:
// noise, puddles, the pause key, the death panel, the alert, the level
// timer with its sweep and, in terminal levels, the terminals.
//
//   auto rules = LevelRules::Start({.player = player, .level = grid, ...});
//   ...                 // the level runs
//   rules.End();        // before the scene ends
namespace scenes {

// Levels of this climate are won at their terminals.
inline constexpr int TerminalClimate = 2;

struct LevelRulesSetup {
    std::shared_ptr<characters::Player> player;
    std::shared_ptr<structure::Level> level;
    std::shared_ptr<LevelEnemies> enemies;
    int climate = 0;
    // Frames until the sweep, and the text showing them (may be absent).
    int levelFrames = 0;
    std::shared_ptr<ui::UI> levelTimeText;
    Alert::SongSwitch switchSong;
    Sweep::PlaceGuard placeGuard;
    // The scene's generator; drawn from only in terminal levels.
    std::shared_ptr<zarn::rng::Source> random;
};

class LevelRules {
public:
    // Binds every rule for everyone on the current bus, with the level's
    // world running.
    static LevelRules Start(LevelRulesSetup setup);

    // Nothing of the level's rules acts from here on: no song starts, no
    // counter counts, no guard is placed, and the world is free.
    void End();

    std::shared_ptr<Alert> alert;
    std::shared_ptr<LevelTimer> timer;
    std::shared_ptr<Sweep> sweep;
    // Only in terminal levels.
    std::shared_ptr<Terminals> terminals;
};

}  // namespace scenes
