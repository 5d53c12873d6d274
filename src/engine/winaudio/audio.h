#pragma once

#include <cstdint>

#include "zarn/zarnerr/zarnerr.h"

// The controls of one playable sound. Volume is in hundredths of a decibel,
// -10000 (silent) to 0 (full); pan from -10000 (left) to 10000 (right);
// frequency in hertz. Implementations may be used from any task.
namespace winaudio {

class Audio {
public:
    virtual ~Audio() = default;

    virtual zarn::Result<std::uint32_t> GetFrequency() = 0;
    virtual zarn::Result<std::int32_t> GetPan() = 0;
    virtual zarn::Result<std::int32_t> GetVolume() = 0;
    // Stops where it is; Resume continues from there.
    virtual zarn::Status Pause() = 0;
    // Starts from the beginning and returns while the sound plays on.
    virtual zarn::Status Play() = 0;
    virtual zarn::Status Resume() = 0;
    virtual zarn::Status SetFrequency(std::uint32_t hertz) = 0;
    // Takes effect at the next Play or Resume.
    virtual void SetLooping(bool looping) = 0;
    virtual zarn::Status SetPan(std::int32_t pan) = 0;
    virtual zarn::Status SetVolume(std::int32_t volume) = 0;
    // Stops and rewinds to the beginning.
    virtual zarn::Status Stop() = 0;
};

}  // namespace winaudio
