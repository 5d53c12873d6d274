/*
 * Holds the level's enemies behind one mutex: Append drops null pointers, and Snapshot returns a
 * copy of the whole list.
 */
#include "scenes/level_enemies.h"

#include <utility>

namespace scenes {

void LevelEnemies::Append(std::shared_ptr<characters::Enemy> enemy) {
    if (!enemy) return;
    std::lock_guard lock(mutex_);
    enemies_.push_back(std::move(enemy));
}

std::vector<std::shared_ptr<characters::Enemy>> LevelEnemies::Snapshot() const {
    std::lock_guard lock(mutex_);
    return enemies_;
}

}  // namespace scenes
