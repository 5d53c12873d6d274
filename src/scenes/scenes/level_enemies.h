#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "characters/enemy.h"

// The running level's enemies in placement order; the sweep appends its
// guards, dead enemies stay. The noise detector walks a copy taken under
// the lock, so an append never meets a walk half way; an enemy appended
// during a walk is met by the next one.
namespace scenes {

class LevelEnemies {
public:
    void Append(std::shared_ptr<characters::Enemy> enemy);
    std::vector<std::shared_ptr<characters::Enemy>> Snapshot() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<characters::Enemy>> enemies_;
};

}  // namespace scenes
