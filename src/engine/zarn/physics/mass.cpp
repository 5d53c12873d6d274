#include "zarn/physics/mass.h"

#include "zarn/dlog/dlog.h"

namespace zarn::physics {

void Mass::SetMass(double m) {
    // Written as !(m > 0) so that NaN is refused as well.
    if (!(m > 0)) {
        dlog::Warn("Tried to set somethings mass 0 or below", m);
        return;
    }
    mass_.store(m, std::memory_order_release);
}

}  // namespace zarn::physics
