#pragma once

#include <any>
#include <mutex>

#include "zarn/collision/space.h"
#include "zarn/event/cid.h"
#include "zarn/zarnerr/zarnerr.h"

// Pointer enter/leave tracking for HUD boxes: once per logic frame the box's
// owner hears "MouseCollisionStart" when the last pointer event lies inside
// its mouse space, and "MouseCollisionStop" when it has left again. The
// payload of both is the last mouse::Event.
namespace zarn::mouse {

// The tracker record an entity embeds (derives from) to be tracked.
class CollisionPhase {
public:
    CollisionPhase() = default;
    CollisionPhase(const CollisionPhase& other);
    CollisionPhase& operator=(const CollisionPhase& other);
    virtual ~CollisionPhase() = default;

    // The record to use; a type holding it elsewhere than as a base may
    // return that one.
    virtual CollisionPhase& getCollisionPhase() { return *this; }

    // The tracked mouse space.
    collision::Space OnCollisionS() const;
    // Whether the pointer was inside at the last check.
    bool WasTouching() const;

private:
    friend Status PhaseCollision(const collision::Space& space);
    friend int phaseCollisionEnter(event::CID cid, const std::any& payload);

    mutable std::mutex mutex_;
    collision::Space onCollisionS_;
    bool wasTouching_ = false;
};

// Tracks the space from the next frame on for the entity owning it, which
// must embed a CollisionPhase. A pointer that has not moved since the box
// appeared is seen only once it moves.
Status PhaseCollision(const collision::Space& space);

}  // namespace zarn::mouse
