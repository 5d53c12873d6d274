#pragma once

#include <memory>
#include <vector>

#include "zarn/render/sprite.h"

namespace zarn::render {

// Stacks sprites into one, the last on top: a copy of the last sprite whose
// fully transparent pixels are filled from the one below it, then from the
// one below that, and so on. The game builds its weapon icons this way. An
// empty list gives a sprite without an image (and an ERROR line).
std::shared_ptr<Sprite> OverlaySprites(const std::vector<std::shared_ptr<Sprite>>& sprites);

}  // namespace zarn::render
