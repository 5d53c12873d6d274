/*
 * Builds boxes from a minimum corner and lengths along each axis, refusing lengths that are not
 * positive, and writes boxes and length errors to streams.
 */
#include "rtree/rect.h"

#include <cstdio>
#include <ostream>

namespace rtree {

std::string DistError::Message() const { return "rtree: improper distance"; }

std::expected<Rect, DistError> NewRect(const Point& p, const std::array<double, 3>& lengths) {
    Rect r{p, p};
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        // Written as a negation so that a NaN length is refused too.
        if (!(lengths[i] > 0)) return std::unexpected(DistError(lengths[i]));
        // Axes are checked x, y, then z, so the first bad length is reported; corner x 1.5 with
        // length 2 gives maximum x 3.5.
        r.q[i] = p[i] + lengths[i];
    }
    return r;
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    char axis[96];
    for (std::size_t i = 0; i < r.p.size(); ++i) {
        std::snprintf(axis, sizeof axis, "[%.2f, %.2f]", r.p[i], r.q[i]);
        if (i > 0) os << 'x';
        os << axis;
    }
    return os;
}

std::ostream& operator<<(std::ostream& os, const DistError& e) { return os << e.Message(); }

}  // namespace rtree
