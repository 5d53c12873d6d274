#pragma once

#include <memory>

#include "zarn/render/renderable.h"

namespace effects {

// The draw-stack entry of the world heap: effects draw their objects and
// start their particle sources there.
inline constexpr int WorldEntry = 2;

// Gives r the layer and adds it to the world heap.
void DrawOnWorldHeap(const std::shared_ptr<zarn::render::Renderable>& r, int layer);

}  // namespace effects
