#pragma once

#include <memory>

#include "structure/grid.h"

// The path-weight grid of the last level generated in this process: the
// level scene publishes it whole, and the enemies and the console read it
// without copying, whatever task they run on.
namespace scenes {

using LevelWeightGrid = std::shared_ptr<const structure::Grid>;

void SetLevelWeights(LevelWeightGrid weights);
// None before the first level.
LevelWeightGrid LevelWeights();

}  // namespace scenes
