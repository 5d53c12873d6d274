#pragma once

namespace effects {

// A rotator tile as the stream rules see it: the direction it turns
// streams toward and how hard it turns them.
class Rotator {
public:
    virtual ~Rotator() = default;

    // Degrees, 0 right and 90 down.
    virtual double GetAngle() const = 0;
    // 1 turns a stream by the rule's base rotation a frame.
    virtual double GetRotationStrength() const = 0;
};

}  // namespace effects
