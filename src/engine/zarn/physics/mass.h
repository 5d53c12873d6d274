#pragma once

#include <atomic>

// The mass that pushable objects embed. Zero until set; it is set when the
// object is made and read by push handlers on other tasks.
namespace zarn::physics {

class Mass {
public:
    Mass() = default;
    Mass(const Mass& other) : mass_(other.GetMass()) {}
    Mass& operator=(const Mass& other) {
        mass_.store(other.GetMass(), std::memory_order_release);
        return *this;
    }

    // Only a positive mass is taken; anything else warns and keeps the old one.
    void SetMass(double m);
    double GetMass() const { return mass_.load(std::memory_order_acquire); }

private:
    std::atomic<double> mass_{0};
};

}  // namespace zarn::physics
