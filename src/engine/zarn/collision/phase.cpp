#include "zarn/collision/phase.h"

#include <any>
#include <utility>
#include <vector>

#include "zarn/collision/tree.h"
#include "zarn/event/entity.h"

namespace zarn::collision {

// Each frame: compares the labels overlapping the tracked space with those
// of the frame before. A space counts as soon as it is in the tree, the
// tracked space itself included.
int phaseCollisionEnter(event::CID cid, const std::any&) {
    auto holder = cid.E<Phase>();
    if (!holder) return event::KeepBinding;
    Phase& phase = holder->getCollisionPhase();
    const Space tracked = phase.OnCollisionS();
    const std::set<Label> before = phase.Touching();
    std::set<Label> now;
    for (const Space& hit : Hits(tracked)) {
        // Two new spaces of one label in the same frame each announce it.
        if (!before.contains(hit.GetLabel())) cid.Trigger("CollisionStart", hit.GetLabel());
        now.insert(hit.GetLabel());
    }
    for (Label l : before) {
        if (!now.contains(l)) cid.Trigger("CollisionStop", l);
    }
    std::lock_guard lock(phase.mutex_);
    phase.touching_ = std::move(now);
    return event::KeepBinding;
}

Phase::Phase(const Phase& other) {
    std::lock_guard lock(other.mutex_);
    onCollisionS_ = other.onCollisionS_;
    touching_ = other.touching_;
}

Phase& Phase::operator=(const Phase& other) {
    if (this == &other) return *this;
    std::scoped_lock lock(mutex_, other.mutex_);
    onCollisionS_ = other.onCollisionS_;
    touching_ = other.touching_;
    return *this;
}

Space Phase::OnCollisionS() const {
    std::lock_guard lock(mutex_);
    return onCollisionS_;
}

std::set<Label> Phase::Touching() const {
    std::lock_guard lock(mutex_);
    return touching_;
}

Status PhaseCollision(const Space& s) {
    auto holder = s.GetCID().E<Phase>();
    if (!holder) return std::unexpected(Error("This space's entity does not implement OnCollisionyThing"));
    Phase& phase = holder->getCollisionPhase();
    {
        std::lock_guard lock(phase.mutex_);
        phase.onCollisionS_ = s;
    }
    s.GetCID().Bind(phaseCollisionEnter, "EnterFrame");
    return {};
}

}  // namespace zarn::collision
