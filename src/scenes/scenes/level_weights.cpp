/*
 * Keeps one shared grid pointer behind a mutex; setting swaps the pointer and reading copies it,
 * never the grid.
 */
#include "scenes/level_weights.h"

#include <mutex>
#include <utility>

namespace scenes {
namespace {

std::mutex mutex;
LevelWeightGrid current;

}  // namespace

void SetLevelWeights(LevelWeightGrid weights) {
    std::lock_guard lock(mutex);
    current = std::move(weights);
}

LevelWeightGrid LevelWeights() {
    std::lock_guard lock(mutex);
    return current;
}

}  // namespace scenes
