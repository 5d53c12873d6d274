#pragma once

#include <concepts>

#include "zarn/physics/vector.h"

// A direction with a force: the payload of a push.
namespace zarn::physics {

class ForceVector : public Vector {
public:
    ForceVector() = default;
    ForceVector(Vector direction, Cell force) : Vector(std::move(direction)), Force(std::move(force)) {}
    ForceVector(Vector direction, double force) : ForceVector(std::move(direction), NewCell(force)) {}

    // Itself; hides Vector::GetForce, which would start a new force of 0.
    ForceVector GetForce() const { return *this; }
    // The force cell's value, 0 when there is no cell.
    double ForceValue() const { return Force ? Force->load(std::memory_order_acquire) : 0; }

    Cell Force;
};

// What can push: answers a force vector.
template <class T>
concept Pushes = requires(const T& t) {
    { t.GetForce() } -> std::convertible_to<ForceVector>;
};

// The direction is delta itself (shared cells); the force is
// mass x delta's magnitude in a new cell.
ForceVector DefaultForceVector(const Vector& delta, double mass);

}  // namespace zarn::physics
