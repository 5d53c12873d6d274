/*
 * Distance and text for a Point, both read from the Vector it inherits.
 */
#include "zarn/entities/point.h"

#include <cstdio>

namespace zarn::entities {

double Point::DistanceTo(double x, double y) const { return Distance(physics::NewVector(x, y)); }

std::string Point::String() const {
    char text[96];
    std::snprintf(text, sizeof text, "X(): %.2f, Y(): %.2f", X(), Y());
    return text;
}

}  // namespace zarn::entities
