#pragma once

#include "zarn/event/cid.h"
#include "zarn/render/compound.h"
#include "zarn/zarnerr/zarnerr.h"

// The player's 43 poses: standing, walking, stabbing, crawling, lying prone,
// throwing, aiming, dying, dead and hanging from the rope, in each facing
// they have. Each is wrapped in its own history so that the statuses can
// tint the whole body and take the tint off again.
namespace characters {

// Every pose by name, cut from "16x32\player_sheet.png" and
// "32x16\player_crawl.png". The action poses raise "AnimationEnd" on
// player; stabs may not be interrupted. A sheet that is missing or too
// small is an error.
zarn::Result<zarn::render::Compound::States> LoadPlayerAnimations(zarn::event::CID player);

// The lying poses sit in the lower half of the 16 x 32 body: those seen
// from the side, 32 pixels wide, reach back 16 pixels when facing right.
void SetPlayerAnimationOffsets(zarn::render::Compound& body);

}  // namespace characters
