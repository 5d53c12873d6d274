#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "characters/enemy.h"
#include "characters/player.h"
#include "structure/announcements.h"
#include "structure/grid.h"
#include "structure/level.h"
#include "zarn/audio/audio.h"

// The running hub's or level's own things, which the debug console and
// tasks that outlive a frame read while the scene's start may replace them:
// each is swapped whole, so a reader holds either the old one or the new
// one, and keeps what it read alive. They keep pointing at the last scene's
// until the next hub or level replaces them.
namespace scenes {

std::shared_ptr<characters::Player> CurrentPlayer();
void SetCurrentPlayer(std::shared_ptr<characters::Player> player);

// The running level's grid and path weights; none before the first level.
std::shared_ptr<structure::Level> CurrentLevel();
std::shared_ptr<const structure::Grid> LevelWeights();
void SetCurrentLevel(std::shared_ptr<structure::Level> level, std::shared_ptr<const structure::Grid> weights);

// The running level's enemies: the placed ones, the sweep's added behind.
// Dead enemies stay in the list.
std::vector<std::shared_ptr<characters::Enemy>> Enemies();
void SetEnemies(std::vector<std::shared_ptr<characters::Enemy>> enemies);
void AddEnemy(std::shared_ptr<characters::Enemy> enemy);

// The queue the level generator announces terminals and keycard encoders
// on, made once: the first hub installs it as the generator's.
std::shared_ptr<structure::DoodadMailbox> LevelTriggers();

// The song playing; none while none is. Swapping in a song does not play
// it; StopMusic stops the song and forgets it.
std::optional<zarn::audio::Audio> SwapMusic(std::optional<zarn::audio::Audio> song);
void StopMusic();

}  // namespace scenes
