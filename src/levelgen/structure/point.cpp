/*
 * Writes a point to a stream in the brace form that log lines use.
 */
#include "structure/point.h"

#include <ostream>

namespace structure {

std::ostream& operator<<(std::ostream& out, const Point& p) { return out << '{' << p.X << ' ' << p.Y << '}'; }

}  // namespace structure
