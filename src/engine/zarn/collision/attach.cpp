/*
 * Makes a collision space follow a vector. Attach stores the vector, the space and the offsets in
 * the entity's AttachSpace record under its lock. It then binds attachSpaceEnter to the owner's
 * "EnterFrame". Each frame that handler reads a copy of the fields through Get, works out the
 * target position, and calls UpdateSpace only when the space is not already there. Copying and
 * assigning also go through Get, so the other record is read under its own lock.
 */
#include "zarn/collision/attach.h"

#include <any>

#include "zarn/collision/tree.h"
#include "zarn/event/entity.h"

namespace zarn::collision {

namespace {

// Each frame: moves the space onto the followed position when it is not
// there already, keeping its size.
int attachSpaceEnter(event::CID cid, const std::any&) {
    auto holder = cid.E<AttachSpace>();
    // The entity is gone or does not embed the record. The binding is kept either way.
    if (!holder) return event::KeepBinding;
    const AttachSpace::Fields f = holder->getAttachSpace().Get();
    // Nothing is moved until Attach has stored both a space and a valid vector.
    if (!f.aSpace || !f.follow.Valid()) return event::KeepBinding;
    const double x = f.follow.X() + f.offX;
    // With the vector at (50, 80) and offsets (4, -6), the target is (54, 74).
    const double y = f.follow.Y() + f.offY;
    // An exact comparison lets a space that has not moved skip the index update.
    if (f.aSpace.GetX() == x && f.aSpace.GetY() == y) return event::KeepBinding;
    UpdateSpace(x, y, f.aSpace.GetW(), f.aSpace.GetH(), f.aSpace);
    return event::KeepBinding;
}

}  // namespace

AttachSpace::AttachSpace(const AttachSpace& other) : fields_(other.Get()) {}

AttachSpace& AttachSpace::operator=(const AttachSpace& other) {
    if (this == &other) return *this;
    // Copying before taking our own lock means the two records' locks are never held together.
    Fields copied = other.Get();
    std::lock_guard lock(mutex_);
    fields_ = std::move(copied);
    return *this;
}

AttachSpace::Fields AttachSpace::Get() const {
    std::lock_guard lock(mutex_);
    return fields_;
}

Status Attach(const physics::Vector& v, const Space& s, std::span<const double> offsets) {
    auto holder = s.GetCID().E<AttachSpace>();
    if (!holder) return std::unexpected(Error("This space's entity is not composed of AttachSpace"));
    AttachSpace& record = holder->getAttachSpace();
    {
        std::lock_guard lock(record.mutex_);
        record.fields_.aSpace = s;
        record.fields_.follow = v;
        // Offsets past the second are ignored. Missing ones keep the record's earlier values.
        if (offsets.size() > 0) record.fields_.offX = offsets[0];
        if (offsets.size() > 1) record.fields_.offY = offsets[1];
    }
    // The handler is bound only after the fields are set, so its first run sees them.
    s.GetCID().Bind(attachSpaceEnter, "EnterFrame");
    return {};
}

}  // namespace zarn::collision
