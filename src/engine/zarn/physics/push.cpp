/*
 * Applies a force to a pushable's shared velocity cells, scaled by its mass.
 */
#include "zarn/physics/push.h"

#include "zarn/dlog/dlog.h"

namespace zarn::physics {

void Push(const ForceVector& a, const Pushable& b, std::source_location where) {
    const double m = b.GetMass();
    dlog::Warn("Pushing", m);
    if (!(m > 0)) {
        dlog::Warn("Pushed an object with", m, " mass");
        return;
    }
    // A copy, so the sender's direction cells are never touched.
    const Vector direction = a.Copy(where);
    const double f = a.ForceValue();
    const Vector delta = b.GetDelta();
    // Example: force 10 on mass 2 along (3, 4) gives unit (0.6, 0.8) scaled by 5, so (3, 4) is
    // added to the velocity.
    direction.Normalize().Scale(f / m);
    delta.Add(direction);
    dlog::Warn("Total Force was ", f / m, " fdirection ", direction.X(), direction.Y());
}

}  // namespace zarn::physics
