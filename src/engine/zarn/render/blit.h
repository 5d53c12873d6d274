#pragma once

#include "zarn/render/rgba.h"

namespace zarn::render {

// Composites the whole image over the buffer ("over": source plus the
// destination scaled by the source's remaining transparency), the image's
// pixel (0, 0) landing at (x, y) from the buffer's top-left corner. Only the
// part inside the buffer is touched. Every sprite-like thing draws through
// this. An image drawn whole a second time with the same pixels is drawn
// by its plan (RGBA::Plan): clear pixels skipped, opaque ones copied, the
// rest blended; the bytes are the same either way.
void BlitDraw(RGBA& buffer, const RGBA& img, int x, int y);

}  // namespace zarn::render
