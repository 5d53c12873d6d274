#pragma once

#include "characters/enemy_placement.h"
#include "zarn/scene.h"

// "gameLevel", one level of a run: the level the hub handed over (a
// LevelHandOver: size, level timer, type, enemy count), generated on the
// scene's generator, with its song, the player rappelling in with the
// run's kit, the HUD, the enemies of the chosen mix and every level-wide
// rule. It runs until the player completes the level or dies, and its end
// (however the scene ends) counts the timed statistics still on up to that
// instant and applies the outcome to the run (LeaveLevel).
namespace scenes {

zarn::Scene GameLevelScene();

// The running level's enemies on the brain (the sweep's guards included)
// and its floor robots; none while no level runs.
characters::PlacedEnemies RunningLevelEnemies();

}  // namespace scenes
