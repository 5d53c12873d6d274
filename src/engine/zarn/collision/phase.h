#pragma once

#include <any>
#include <mutex>
#include <set>

#include "zarn/collision/label.h"
#include "zarn/collision/space.h"
#include "zarn/event/cid.h"
#include "zarn/zarnerr/zarnerr.h"

// Tracking of what touches a space, frame by frame: the entity hears
// "CollisionStart" with a label when a space of that label starts to
// overlap its tracked space, and "CollisionStop" when the last one has
// left. Level terminals use it on their trigger area.
namespace zarn::collision {

// The record an entity embeds (derives from) to be phase-tracked. Only the
// entity's own "EnterFrame" handler and PhaseCollision touch it.
class Phase {
public:
    Phase() = default;
    Phase(const Phase& other);
    Phase& operator=(const Phase& other);
    virtual ~Phase() = default;

    // The record to use; a type holding it elsewhere than as a base may
    // return that one.
    virtual Phase& getCollisionPhase() { return *this; }

    // The tracked space.
    Space OnCollisionS() const;
    // The labels that overlapped it at the last frame.
    std::set<Label> Touching() const;

private:
    friend Status PhaseCollision(const Space& s);
    friend int phaseCollisionEnter(event::CID cid, const std::any& payload);

    mutable std::mutex mutex_;
    Space onCollisionS_;
    std::set<Label> touching_;
};

// Tracks s from the next frame on for the entity owning it, which must
// embed a Phase. The payload of both events is the Label.
Status PhaseCollision(const Space& s);

}  // namespace zarn::collision
