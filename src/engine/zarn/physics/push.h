#pragma once

#include <source_location>

#include "zarn/physics/force.h"
#include "zarn/physics/vector.h"

// Turning a force into a change of velocity.
namespace zarn::physics {

// An object a push can move: its velocity (sharing its cells) and its mass.
// Characters implement it from their motion record and embedded Mass:
//   double GetMass() const override { return Mass::GetMass(); }
class Pushable {
public:
    virtual ~Pushable() = default;
    virtual Vector GetDelta() const = 0;
    virtual double GetMass() const = 0;
};

// Adds the force's unit direction times force / mass to b's velocity. A mass
// of 0 or less only warns. The force's own cells never change.
void Push(const ForceVector& a, const Pushable& b,
          std::source_location where = std::source_location::current());

template <Pushes A>
void Push(const A& a, const Pushable& b, std::source_location where = std::source_location::current()) {
    Push(ForceVector(a.GetForce()), b, where);
}

}  // namespace zarn::physics
