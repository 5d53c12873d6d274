#pragma once

#include <array>
#include <memory>
#include <vector>

#include "characters/level_terminal.h"
#include "scenes/add_hud.h"
#include "scenes/run_state.h"
#include "zarn/entities/solid.h"
#include "zarn/rng/rng.h"
#include "zarn/scene.h"

// "levelSelect", the hub between levels: a yard with three trucks, each with
// a terminal showing the level it leads to. The player walks it with the
// run's kit (the starter kit on a run's first hub) and chooses a level by
// shooting or knifing its truck; the hub then saves the kit and hands the
// choice to "gameLevel" (a LevelHandOver) with a fade. A death here ends
// the run into "gameComplete", as a death in a level does.
namespace scenes {

// The three level types offered: 1, 1, 1 with a one-in-five chance of one
// truck (drawn from random) offering 2; all 3 on a run's first hub.
std::array<int, 3> OfferedTypes(int zonesCleared, zarn::rng::Source& random);

// What the running hub made, kept for as long as it runs.
struct Hub {
    std::array<LevelChoice, 3> offers;
    std::array<std::shared_ptr<zarn::entities::Solid>, 3> trucks;
    std::array<std::shared_ptr<characters::LevelTerminal>, 3> terminals;
    std::shared_ptr<characters::Player> player;
    HudUnit hud;
};

// The running hub; none before the first.
std::shared_ptr<const Hub> CurrentHub();

zarn::Scene LevelSelectScene();

}  // namespace scenes
