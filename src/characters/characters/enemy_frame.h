#pragma once

#include <any>

#include "zarn/event/cid.h"

// The enemy brain's frame step and its rules for being blocked.
namespace characters {

// What a blocked frame asks of the brain besides stepping back.
enum class BlockedAction {
    None,
    // A wander leg ends (wander, caution).
    EndLeg,
    // The patrol gives up its target for the route's next point.
    SkipPatrolNode,
    // The patrol turns into wandering.
    GiveUpPatrol,
    // The alert search turns cautious and searches again.
    Caution,
    // The alert search turns into caution's wandering.
    GiveUpSearch,
};

struct BlockedCount {
    int framesStopped;
    BlockedAction action;
    friend bool operator==(const BlockedCount&, const BlockedCount&) = default;
};

// The counter after a blocked frame in the state, from the counter before
// it. The patrol gives up its target on its fifth blocked frame and itself
// on the tenth, the alert search turns cautious on its third and gives up on
// its sixth; other states do not count. One free frame between blocked
// frames keeps the count (the counter is negative meanwhile).
BlockedCount CountBlockedFrame(int state, int framesStopped);

// The counter after a free frame: one free frame parks the count (negated),
// the second clears it.
int CountFreeFrame(int framesStopped);

// "EnterFrame" of every enemy: the state's step (unless stunned or asleep;
// the idle state and the end of a wait stop the frame there), the kind's
// look, the move by Delta, the blocked rules or, on a free frame, the foot's
// handlers (waited for, holding no lock of the enemy's), the adoption of a
// searched path, and the friction. The sweep state's step is the kind's
// Sweep. Nothing at all while the world is held (class/world_hold.h).
// Keeps its binding.
int enterAI(zarn::event::CID id, const std::any& payload);

}  // namespace characters
