#pragma once

#include <string>

#include "zarn/physics/vector.h"

namespace zarn::entities {

// An entity's position: a Vector whose cells every copy of the entity, its
// renderable and its space share.
class Point : public physics::Vector {
public:
    Point() = default;
    explicit Point(physics::Vector v) : physics::Vector(std::move(v)) {}

    // From the cells to (x, y); the offsets play no part.
    double DistanceTo(double x, double y) const;
    // "X(): x, Y(): y", offsets included, two decimals.
    std::string String() const;
};

}  // namespace zarn::entities
