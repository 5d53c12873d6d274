#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "winaudio/audio.h"
#include "winaudio/mixer.h"

namespace winaudio {

inline constexpr std::uint32_t DSBPLAY_LOOPING = 1;

// One loaded sound: a mixer buffer and the play flags that the next Play or
// Resume uses.
class DSbuffer final : public Audio {
public:
    explicit DSbuffer(std::shared_ptr<SecondaryBuffer> buffer) : buffer_(std::move(buffer)) {}

    zarn::Result<std::uint32_t> GetFrequency() override;
    zarn::Result<std::int32_t> GetPan() override;
    zarn::Result<std::int32_t> GetVolume() override;
    zarn::Status Pause() override;
    // Restarts from the beginning, also while already playing.
    zarn::Status Play() override;
    zarn::Status Resume() override;
    zarn::Status SetFrequency(std::uint32_t hertz) override;
    void SetLooping(bool looping) override;
    zarn::Status SetPan(std::int32_t pan) override;
    zarn::Status SetVolume(std::int32_t volume) override;
    zarn::Status Stop() override;

    std::uint32_t Flags() const { return flags_.load(); }
    const std::shared_ptr<SecondaryBuffer>& Buffer() const { return buffer_; }

private:
    std::shared_ptr<SecondaryBuffer> buffer_;
    std::atomic<std::uint32_t> flags_{0};
};

}  // namespace winaudio
