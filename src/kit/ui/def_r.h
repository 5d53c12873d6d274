#pragma once

#include <memory>

#include "zarn/render/sprite.h"

namespace ui {

// The kit's default renderable: a 32 x 32 box of opaque red (200, 0, 0),
// made once on first use. It stands in where a picture is missing, so it is
// meant to be seen.
const std::shared_ptr<zarn::render::Sprite>& DefR();

}  // namespace ui
