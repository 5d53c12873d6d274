#pragma once

#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"

// Modifications that move, cut or fill pixels without changing colours.
// Each returns a new image (bounds from (0, 0) to the input's maximum
// corner) and leaves its input alone.
namespace zarn::render {

// The input with its fully transparent pixels taken from img at the same
// position; img beyond the input's size is ignored.
Modification FillMask(RGBA img);

}  // namespace zarn::render
