#pragma once

#include <any>
#include <memory>

#include "characters/helicopter.h"
#include "zarn/event/cid.h"
#include "zarn/render/renderable.h"

// Every scene with a player opens with the player sliding down a rope from
// a helicopter over its start point: 100 frames with no controls and no body
// in the collision tree, so nothing can see or hit it. On landing the rope
// goes, the helicopter leaves and the "Normal" mode gives the controls.
namespace characters {

// Drop height, one pixel a frame.
inline constexpr int RappelFrames = 100;
// The rope hangs 9 pixels right of the player and 120 pixels up.
inline constexpr double RopeOffsetX = 9;
inline constexpr double RopeLength = 120;

// What the rappel made: the rope and the helicopter, for as long as the
// scene shows them.
struct RappelProps {
    std::shared_ptr<zarn::render::Renderable> rope;
    std::shared_ptr<Helicopter> heli;
};

class Player;

// The insertion as it first shows: the rope down to the player's position,
// the player lifted to its top end, the helicopter above. A scene calls it
// once it has placed the player, before drawing starts, so that its first
// drawn frame already shows the player on the rope; a player not hung by
// its first frame is hung then.
void HangFromRope(Player& p);

// The rappel step, bound for "EnterFrame" on the player by NewPlayer; the
// entity must be the Player. Returns 0: the landing's rebinding removes it.
int enterRappel(zarn::event::CID id, const std::any& payload);

}  // namespace characters
