/*
 * Holds the running scene's player, level record, trigger mailbox and song; the first three are
 * handed out as shared pointers, the song is swapped under a mutex.
 */
#include "scenes/run_world.h"

#include <mutex>
#include <utility>

#include "zarn/dlog/dlog.h"
#include "zarn/shared_slot.h"

namespace scenes {

namespace {

zarn::SharedSlot<characters::Player> player;

// Starts with a record whose two pointers are null, and each store puts in a new record, so
// CurrentLevel gives a record even before the first level.
zarn::SharedSlot<const RunLevel> level{std::make_shared<const RunLevel>()};

const std::shared_ptr<structure::DoodadMailbox> levelTriggers = std::make_shared<structure::DoodadMailbox>();

std::mutex musicMutex;
std::optional<zarn::audio::Audio> music;

}  // namespace

std::shared_ptr<characters::Player> CurrentPlayer() { return player.Load(); }

void SetCurrentPlayer(std::shared_ptr<characters::Player> p) { player.Store(std::move(p)); }

std::shared_ptr<const RunLevel> CurrentLevel() { return level.Load(); }

void SetCurrentLevel(RunLevel l) { level.Store(std::make_shared<const RunLevel>(std::move(l))); }

std::shared_ptr<structure::DoodadMailbox> LevelTriggers() { return levelTriggers; }

std::optional<zarn::audio::Audio> SwapMusic(std::optional<zarn::audio::Audio> song) {
    std::lock_guard lock(musicMutex);
    return std::exchange(music, std::move(song));
}

void StopMusic() {
    // The song is taken out under the lock and stopped after the lock is released; a failed stop
    // is only logged.
    auto song = SwapMusic(std::nullopt);
    if (!song) return;
    if (auto stopped = song->Stop(); !stopped) zarn::dlog::Error("The song did not stop:", stopped.error().Message());
}

}  // namespace scenes
