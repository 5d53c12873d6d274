#pragma once

#include <string>

// An output that pulls blocks from a mixer for as long as it lives: a real
// sound device, or a silent one that only keeps the clock.
namespace winaudio {

class Device {
public:
    virtual ~Device() = default;
    virtual std::string Name() const = 0;
    // True when nothing is heard: buffers still play and end on time.
    virtual bool Silent() const = 0;
};

}  // namespace winaudio
