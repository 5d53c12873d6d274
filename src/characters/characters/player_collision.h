#pragma once

#include <map>

#include "zarn/collision/reactive.h"
#include "zarn/collision/space.h"

// What the player's foot does with what it touches: walls, feet and robots
// stop it (and are shoved), grates stop it unless it crawls, an orb's foot
// stops it and gives it away unless it crawls, guards' and trash cans'
// bodies give it away, doors open for the right keycard, pickups are
// collected, and the level's exit completes the level.
//
// The frame step runs these handlers once per logic frame, all at once, one
// task per box touched, and waits for them before it pushes the player back
// along the axes they blocked.
namespace characters {

class Player;

// Blocks the player along the axis of the smaller overlap of its foot with
// box (y on a tie) and keeps that overlap for the frame's push-back.
void SetStopXY(Player& player, const zarn::collision::Space& box);

// The player's own foot handlers, by the label of the box touched.
const std::map<zarn::collision::Label, zarn::collision::OnHit>& playerCollisionBindings();

}  // namespace characters
