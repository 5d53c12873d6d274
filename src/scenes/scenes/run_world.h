#pragma once

#include <memory>
#include <optional>

#include "characters/player.h"
#include "structure/announcements.h"
#include "structure/grid.h"
#include "structure/level.h"
#include "zarn/audio/audio.h"

// The running hub's or level's own things, which the debug console and
// tasks that outlive a frame read while the scene's start may replace them:
// each is swapped whole, so a reader holds either the old one or the new
// one, and keeps what it read alive (the level's enemies are a list the
// level keeps itself). They keep pointing at the last scene's
// until the next hub or level replaces them.
namespace scenes {

std::shared_ptr<characters::Player> CurrentPlayer();
void SetCurrentPlayer(std::shared_ptr<characters::Player> player);

// The running level's grid and its path weights, read together so that
// the weights are the grid's; both none before the first level.
struct RunLevel {
    std::shared_ptr<structure::Level> level;
    std::shared_ptr<const structure::Grid> weights;
};
std::shared_ptr<const RunLevel> CurrentLevel();
void SetCurrentLevel(RunLevel level);

// The queue the level generator announces terminals and keycard encoders
// on, made once: the first hub installs it as the generator's.
std::shared_ptr<structure::DoodadMailbox> LevelTriggers();

// The song playing; none while none is. Swapping in a song does not play
// it; StopMusic stops the song and forgets it.
std::optional<zarn::audio::Audio> SwapMusic(std::optional<zarn::audio::Audio> song);
void StopMusic();

}  // namespace scenes
