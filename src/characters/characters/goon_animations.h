#pragma once

#include "zarn/event/cid.h"
#include "zarn/render/compound.h"
#include "zarn/zarnerr/zarnerr.h"

// The guard's poses, cut from "16x32\goon_sheet.png": standing, walking
// and holding a pistol or a rifle, each facing "RT", "LT", "UP" and "DN"
// ("standRT", "walkLT", "rifleUP", ...). Every pose is wrapped in a
// Reverting, so status tints come off again and the death fade keeps one
// version however long it runs.
namespace characters {

// The sheet must have been loaded and hold at least 6 x 4 cells of
// 16 x 32; anything less is an error naming what is missing.
zarn::Result<zarn::render::Compound::States> loadAnimationMap();

}  // namespace characters
