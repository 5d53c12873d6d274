#pragma once

#include "zarn/render/rgba.h"

namespace platform {

// Nearest-neighbour scaling of the part sr of src into the part dr of dst,
// each destination pixel taking the source pixel under its centre and
// replacing what was there. Destination pixels outside dst are skipped;
// those whose source lies outside src become transparent. An empty dr or sr
// changes nothing.
void ScaleNearest(zarn::render::RGBA& dst, zarn::render::Rect dr, const zarn::render::RGBA& src,
                  zarn::render::Rect sr);

}  // namespace platform
