/*
 * Builds the one-unit-deep collision boxes through rtree::NewRect; CheckedRect passes its error on
 * as a Result, and NewRect ends the process instead.
 */
#include "zarn/collision/rect.h"

#include "zarn/dlog/fatal.h"

namespace zarn::collision {

Result<rtree::Rect> CheckedRect(double x, double y, double w, double h) {
    auto r = rtree::NewRect({x, y, 0}, {w, h, 1});
    if (!r) return std::unexpected(Error(r.error().Message()));
    return *r;
}

rtree::Rect NewRect(double x, double y, double w, double h) {
    auto r = CheckedRect(x, y, w, h);
    if (!r) dlog::Fatal(r.error().Message());
    return *r;
}

}  // namespace zarn::collision
