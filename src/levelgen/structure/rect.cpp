/*
 * Writes a rectangle to a stream as its four bounds in braces.
 */
#include "structure/rect.h"

#include <ostream>

namespace structure {

std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << '{' << r.minX << ' ' << r.minY << ' ' << r.maxX << ' ' << r.maxY << '}';
}

}  // namespace structure
