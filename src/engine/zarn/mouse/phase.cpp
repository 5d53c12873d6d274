/*
 * Tracks whether the last pointer event lies inside an entity's mouse space. PhaseCollision stores
 * the space in the entity's CollisionPhase record and binds a per-frame check to EnterFrame. Each
 * frame that check compares containment with the remembered flag and triggers the start or stop
 * event only when the two differ. The record's mutex guards the space and the flag.
 */
#include "zarn/mouse/phase.h"

#include "zarn/event/entity.h"
#include "zarn/mouse/event.h"

namespace zarn::mouse {

// Each frame: the tracked space must wholly contain the pointer's box.
int phaseCollisionEnter(event::CID cid, const std::any&) {
    auto holder = cid.E<CollisionPhase>();
    // An owner without the record keeps the binding but does nothing.
    if (!holder) return event::KeepBinding;
    CollisionPhase& phase = holder->getCollisionPhase();
    const mouse::Event last = LastMouseEvent();
    const collision::Space pointer = last.ToSpace();
    const char* change = nullptr;
    {
        std::lock_guard lock(phase.mutex_);
        const bool inside = phase.onCollisionS_.Contains(pointer);
        if (inside && !phase.wasTouching_) change = "MouseCollisionStart";
        if (!inside && phase.wasTouching_) change = "MouseCollisionStop";
        phase.wasTouching_ = inside;
    }
    // Triggered after the lock is released, so handlers may call OnCollisionS or WasTouching
    // without deadlocking on the non-recursive mutex.
    if (change != nullptr) cid.Trigger(change, last);
    return event::KeepBinding;
}

CollisionPhase::CollisionPhase(const CollisionPhase& other) {
    std::lock_guard lock(other.mutex_);
    onCollisionS_ = other.onCollisionS_;
    wasTouching_ = other.wasTouching_;
}

CollisionPhase& CollisionPhase::operator=(const CollisionPhase& other) {
    if (this == &other) return *this;
    // scoped_lock takes both mutexes together, so two opposite assignments cannot deadlock each
    // other.
    std::scoped_lock lock(mutex_, other.mutex_);
    onCollisionS_ = other.onCollisionS_;
    wasTouching_ = other.wasTouching_;
    return *this;
}

collision::Space CollisionPhase::OnCollisionS() const {
    std::lock_guard lock(mutex_);
    return onCollisionS_;
}

bool CollisionPhase::WasTouching() const {
    std::lock_guard lock(mutex_);
    return wasTouching_;
}

Status PhaseCollision(const collision::Space& space) {
    auto holder = space.GetCID().E<CollisionPhase>();
    if (!holder) return std::unexpected(Error("This space's entity does not implement collisionPhase"));
    CollisionPhase& phase = holder->getCollisionPhase();
    {
        std::lock_guard lock(phase.mutex_);
        phase.onCollisionS_ = space;
    }
    space.GetCID().Bind(phaseCollisionEnter, "EnterFrame");
    return {};
}

}  // namespace zarn::mouse
