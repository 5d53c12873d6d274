/*
 * Builds the default push force: mass times the delta's length.
 */
#include "zarn/physics/force.h"

namespace zarn::physics {

ForceVector DefaultForceVector(const Vector& delta, double mass) {
    return ForceVector(delta, NewCell(mass * delta.Magnitude()));
}

}  // namespace zarn::physics
