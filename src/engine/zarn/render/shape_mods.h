#pragma once

#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"

// Modifications that move, cut or fill pixels without changing colours.
// Each returns a new image (bounds from (0, 0) to the input's maximum
// corner) and leaves its input alone.
namespace zarn::render {

// Mirrored left to right. It is a modification itself: Modify({FlipX}).
RGBA FlipX(const RGBA& in);

// A copy with its four corners rounded off: near each corner, everything
// between a quadratic curve and the top or bottom edge is cleared. The curve
// runs from xOff * width along the edge to yOff * height down the side.
Modification CutRound(double xOff, double yOff);

// The top-left int(relWidth * W) x int(relHeight * H) part.
Modification CutRel(double relWidth, double relHeight);

// The input with its fully transparent pixels taken from img at the same
// position; img beyond the input's size is ignored.
Modification FillMask(RGBA img);

}  // namespace zarn::render
