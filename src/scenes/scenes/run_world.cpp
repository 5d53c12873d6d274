#include "scenes/run_world.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "zarn/dlog/dlog.h"

namespace scenes {

namespace {

std::atomic<std::shared_ptr<characters::Player>> player;

struct LevelState {
    std::shared_ptr<structure::Level> level;
    std::shared_ptr<const structure::Grid> weights;
};
std::atomic<std::shared_ptr<const LevelState>> levelState{std::make_shared<const LevelState>()};

std::mutex enemiesMutex;
std::vector<std::shared_ptr<characters::Enemy>> enemies;

const std::shared_ptr<structure::DoodadMailbox> levelTriggers = std::make_shared<structure::DoodadMailbox>();

std::mutex musicMutex;
std::optional<zarn::audio::Audio> music;

}  // namespace

std::shared_ptr<characters::Player> CurrentPlayer() { return player.load(); }

void SetCurrentPlayer(std::shared_ptr<characters::Player> p) { player.store(std::move(p)); }

std::shared_ptr<structure::Level> CurrentLevel() { return levelState.load()->level; }

std::shared_ptr<const structure::Grid> LevelWeights() { return levelState.load()->weights; }

void SetCurrentLevel(std::shared_ptr<structure::Level> level, std::shared_ptr<const structure::Grid> weights) {
    levelState.store(std::make_shared<const LevelState>(LevelState{std::move(level), std::move(weights)}));
}

std::vector<std::shared_ptr<characters::Enemy>> Enemies() {
    std::lock_guard lock(enemiesMutex);
    return enemies;
}

void SetEnemies(std::vector<std::shared_ptr<characters::Enemy>> list) {
    std::lock_guard lock(enemiesMutex);
    enemies = std::move(list);
}

void AddEnemy(std::shared_ptr<characters::Enemy> enemy) {
    std::lock_guard lock(enemiesMutex);
    enemies.push_back(std::move(enemy));
}

std::shared_ptr<structure::DoodadMailbox> LevelTriggers() { return levelTriggers; }

std::optional<zarn::audio::Audio> SwapMusic(std::optional<zarn::audio::Audio> song) {
    std::lock_guard lock(musicMutex);
    return std::exchange(music, std::move(song));
}

void StopMusic() {
    auto song = SwapMusic(std::nullopt);
    if (!song) return;
    if (auto stopped = song->Stop(); !stopped) zarn::dlog::Error("The song did not stop:", stopped.error().Message());
}

}  // namespace scenes
