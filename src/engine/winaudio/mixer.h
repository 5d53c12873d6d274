#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "zarn/fileutil/bytes.h"
#include "zarn/zarnerr/zarnerr.h"

// Our own software mixer of secondary buffers, in place of the platform's:
// each buffer holds 16-bit little-endian stereo samples at 44100 Hz and has
// its own volume, pan, frequency, looping flag and play cursor. An output
// device pulls mixed blocks with Mix; everything else may be called from any
// task. One lock guards the mixer and is held only for one call or one block.
//
//   winaudio::Mixer mixer;
//   auto buffer = mixer.CreateBuffer(bytes);
//   buffer->SetVolume(-600);
//   buffer->Play(/*looping=*/false, /*fromStart=*/true);
//   mixer.Mix(block);   // the device's callback
namespace winaudio {

inline constexpr int kBufferRate = 44100;
inline constexpr int kBytesPerFrame = 4;
inline constexpr std::int32_t kMinVolume = -10000;
inline constexpr std::int32_t kMaxVolume = 0;
inline constexpr std::int32_t kPanLeft = -10000;
inline constexpr std::int32_t kPanRight = 10000;
inline constexpr std::uint32_t kMinFrequency = 100;
inline constexpr std::uint32_t kMaxFrequency = 100000;

namespace detail {
struct MixerCore;
struct Voice;
}  // namespace detail

class SecondaryBuffer {
public:
    ~SecondaryBuffer();
    SecondaryBuffer(const SecondaryBuffer&) = delete;
    SecondaryBuffer& operator=(const SecondaryBuffer&) = delete;

    // Out-of-range levels are errors and change nothing, as with the
    // platform's buffers; callers clamp first.
    zarn::Status SetVolume(std::int32_t volume);
    std::int32_t GetVolume() const;
    // Positive pan attenuates the left side by that many hundredths of a
    // decibel, negative the right; at full pan the other side is silent.
    zarn::Status SetPan(std::int32_t pan);
    std::int32_t GetPan() const;
    // Samples per second taken from the buffer; 0 restores 44100.
    zarn::Status SetFrequency(std::uint32_t hertz);
    std::uint32_t GetFrequency() const;

    // Byte offset of the play cursor, which always sits on a whole frame.
    zarn::Status SetCurrentPosition(std::uint32_t bytes);
    std::uint32_t GetCurrentPosition() const;

    // Plays from the cursor (from the first frame with fromStart). Without
    // looping the buffer stops at its end and the cursor returns to 0.
    void Play(bool looping, bool fromStart = false);
    // Stops in place (rewound to 0 with rewind).
    void Stop(bool rewind = false);
    bool Playing() const;

    std::size_t Size() const;
    // The samples; they never change once the buffer is made.
    const zarn::Bytes& Bytes() const;

private:
    friend class Mixer;
    SecondaryBuffer(std::shared_ptr<detail::MixerCore> core, zarn::Bytes bytes);

    std::shared_ptr<detail::MixerCore> core_;
    std::unique_ptr<detail::Voice> voice_;
};

class Mixer {
public:
    explicit Mixer(int outputRate = kBufferRate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // A stopped buffer at full volume, centred, at 44100 Hz. A trailing
    // partial frame is kept in Bytes but never played.
    std::shared_ptr<SecondaryBuffer> CreateBuffer(zarn::Bytes bytes);
    // The same from a copy of the samples.
    std::shared_ptr<SecondaryBuffer> CreateBuffer(std::span<const std::uint8_t> bytes);

    // Mixes every playing buffer into out, interleaved left and right,
    // out.size() / 2 frames, and moves their cursors on by that much.
    void Mix(std::span<std::int16_t> out);

    // The device's rate, set once it is known.
    void SetOutputRate(int hertz);
    int OutputRate() const;
    int PlayingCount() const;

private:
    std::shared_ptr<detail::MixerCore> core_;
};

}  // namespace winaudio
