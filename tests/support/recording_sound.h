#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "winaudio/audio.h"

// A stand-in for a loaded sound: it keeps its levels like a real buffer
// (refusing out-of-range values) and records the levels in force at every
// Play, so tests see exactly what a play would have sounded like.
namespace zarn::testsupport {

class RecordingSound final : public winaudio::Audio {
public:
    struct PlayRecord {
        std::int32_t volume;
        std::int32_t pan;
        std::uint32_t frequency;
        bool looping;
        bool operator==(const PlayRecord&) const = default;
    };

    explicit RecordingSound(std::int32_t volume = 0, std::int32_t pan = 0, std::uint32_t frequency = 44100);

    zarn::Result<std::uint32_t> GetFrequency() override;
    zarn::Result<std::int32_t> GetPan() override;
    zarn::Result<std::int32_t> GetVolume() override;
    zarn::Status Pause() override;
    zarn::Status Play() override;
    zarn::Status Resume() override;
    zarn::Status SetFrequency(std::uint32_t hertz) override;
    void SetLooping(bool looping) override;
    zarn::Status SetPan(std::int32_t pan) override;
    zarn::Status SetVolume(std::int32_t volume) override;
    zarn::Status Stop() override;

    std::vector<PlayRecord> Plays() const;
    // Waits until at least n plays are recorded; false when the safety
    // timeout passes first.
    bool WaitForPlays(std::size_t n, std::chrono::seconds timeout = std::chrono::seconds(20)) const;
    // Makes every level read fail from now on.
    void FailReads();
    // How often Stop was called.
    int Stops() const;

    std::int32_t Volume() const;
    std::int32_t Pan() const;
    std::uint32_t Frequency() const;
    bool Looping() const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable played_;
    std::int32_t volume_;
    std::int32_t pan_;
    std::uint32_t frequency_;
    bool looping_ = false;
    bool failReads_ = false;
    int stops_ = 0;
    std::vector<PlayRecord> plays_;
};

}  // namespace zarn::testsupport
