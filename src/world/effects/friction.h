#pragma once

#include <atomic>
#include <functional>

#include "zarn/event/cid.h"

// The friction of the ground under an object. Characters and pushable
// props slow down by it every frame; the ground they stand on sets it
// through the handlers CollideFriction makes.
namespace effects {

// The contract of whatever stands on the ground: slow down by a ground
// friction, and keep the friction of the ground under it.
class hasFriction {
public:
    virtual ~hasFriction() = default;
    virtual void ApplyFriction(double envFriction) const = 0;
    virtual double GetEnvFriction() const = 0;
    virtual void SetEnvFriction(double f) = 0;
};

// The ground friction record. The embedding type adds ApplyFriction (its
// motion record's) to meet hasFriction.
class HasFriction : public hasFriction {
public:
    HasFriction() = default;
    HasFriction(const HasFriction& other) : EnvFriction(other.GetEnvFriction()) {}
    HasFriction& operator=(const HasFriction& other) {
        SetEnvFriction(other.GetEnvFriction());
        return *this;
    }

    double GetEnvFriction() const override { return EnvFriction.load(std::memory_order_acquire); }
    void SetEnvFriction(double f) override { EnvFriction.store(f, std::memory_order_release); }

    // Ground handlers set it from hit tasks while the frame step reads it.
    std::atomic<double> EnvFriction{0};
};

// A handler that sets the environment friction of the entity of its first
// identifier to f; the second identifier is not used. An entity without
// the friction contract is left alone.
std::function<void(zarn::event::CID, zarn::event::CID)> CollideFriction(double f);

}  // namespace effects
