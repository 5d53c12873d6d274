#pragma once

#include <memory>
#include <string>
#include <utility>

#include "zarn/render/renderable.h"

// Named live renderables for the debug console (the player's sight is
// "psight"; the console's "fade" looks names up here).
namespace zarn::render {

// Stores r under name, replacing any earlier one.
void UpdateDebugMap(const std::string& name, std::shared_ptr<Renderable> r);

// The renderable under name and whether there was one.
std::pair<std::shared_ptr<Renderable>, bool> GetDebugRenderable(const std::string& name);

}  // namespace zarn::render
