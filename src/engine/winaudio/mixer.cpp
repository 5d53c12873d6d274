/*
 * Mixes every loaded sound into one interleaved 16-bit stereo stream. Each SecondaryBuffer owns a
 * Voice and lists it in a MixerCore it shares with the Mixer, so buffers may outlive their mixer.
 * Setters change a voice under the core's mutex, and Mix holds that mutex while it resamples each
 * playing voice into a float block, applies its gains and saturates the sums to 16 bits.
 */
#include "winaudio/mixer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>

namespace winaudio {
namespace detail {

// Playback state of one buffer; bytes and frames are set once at construction, and the rest
// changes only under the core's mutex.
struct Voice {
    zarn::Bytes bytes;
    std::uint64_t frames = 0;
    // Play cursor in frames, 32.32 fixed point, so that any frequency steps
    // through the samples without drift.
    std::uint64_t pos = 0;
    bool playing = false;
    bool looping = false;
    std::int32_t volume = 0;
    std::int32_t pan = 0;
    std::uint32_t frequency = kBufferRate;
    float gainLeft = 1;
    float gainRight = 1;
};

// voices does not own its Voice objects: each buffer adds its own on construction and removes it
// on destruction. scratch keeps its room between Mix calls.
struct MixerCore {
    std::mutex mutex;
    int rate = kBufferRate;
    std::vector<Voice*> voices;
    std::vector<float> scratch;
};

}  // namespace detail

namespace {

using detail::Voice;

// Hundredths of a decibel of attenuation as an amplitude factor; the bottom
// of the range is true silence rather than -100 dB.
float Attenuation(std::int32_t hundredths) {
    // Zero at or past the bottom of the volume range; otherwise 10^(-h/2000), so 600 hundredths (6
    // dB) gives about 0.50.
    if (hundredths >= -kMinVolume) return 0;
    return static_cast<float>(std::pow(10.0, -hundredths / 2000.0));
}

void UpdateGains(Voice& v) {
    // Pan lowers only the opposite side: pan 1000 keeps right at full and scales left by 10^-0.5,
    // about 0.32; volume scales both sides.
    float level = Attenuation(-v.volume);
    v.gainLeft = level * (v.pan > 0 ? Attenuation(v.pan) : 1.0f);
    v.gainRight = level * (v.pan < 0 ? Attenuation(-v.pan) : 1.0f);
}

float Sample(const std::uint8_t* bytes, std::uint64_t frame, int channel) {
    // Interleaved frames of signed little-endian 16-bit samples, left as channel 0 and right as
    // channel 1; the bytes FF FF read as -1.
    const std::uint8_t* p = bytes + frame * kBytesPerFrame + channel * 2;
    return static_cast<float>(static_cast<std::int16_t>(p[0] | (p[1] << 8)));
}

zarn::Status RangeError(const char* what, long long value, long long low, long long high) {
    return std::unexpected(zarn::Error("winaudio: " + std::string(what) + " " + std::to_string(value) +
                                       " out of range " + std::to_string(low) + ".." +
                                       std::to_string(high)));
}

// Adds frames output frames of v into acc, resampling from v.frequency to rate; a voice that does
// not loop is stopped and rewound at its end, adding nothing to the rest of the block.
void MixVoice(Voice& v, std::vector<float>& acc, std::size_t frames, int rate) {
    const std::uint64_t n = v.frames;
    const std::uint64_t end = n << 32;
    // An empty sound, or a cursor at or past the last frame, stops the voice before any sample is
    // read.
    if (n == 0 || (v.pos >> 32) >= n) {
        v.playing = false;
        v.pos = 0;
        return;
    }
    // Source frames per output frame in 32.32: 22050 Hz at rate 44100 gives 1 << 31, half a frame
    // each step. SetOutputRate keeps rate at least 1.
    const std::uint64_t step = (static_cast<std::uint64_t>(v.frequency) << 32) / static_cast<std::uint64_t>(rate);
    const std::uint8_t* bytes = v.bytes.data();
    for (std::size_t f = 0; f < frames; ++f) {
        std::uint64_t i = v.pos >> 32;
        // Linear interpolation towards the next frame; the last frame of a
        // sound that does not loop holds its value instead of dropping to 0.
        std::uint64_t next = i + 1 < n ? i + 1 : (v.looping ? 0 : i);
        float frac = static_cast<float>(v.pos & 0xffffffffu) * 0x1p-32f;
        float l0 = Sample(bytes, i, 0);
        float r0 = Sample(bytes, i, 1);
        float l = l0 + (Sample(bytes, next, 0) - l0) * frac;
        float r = r0 + (Sample(bytes, next, 1) - r0) * frac;
        acc[2 * f] += l * v.gainLeft;
        acc[2 * f + 1] += r * v.gainRight;
        v.pos += step;
        if (v.pos >= end) {
            if (!v.looping) {
                v.playing = false;
                v.pos = 0;
                return;
            }
            // Modulo rather than subtraction keeps the cursor inside the sound even when one step
            // spans more than its whole length.
            v.pos %= end;
        }
    }
}

}  // namespace

SecondaryBuffer::SecondaryBuffer(std::shared_ptr<detail::MixerCore> core, zarn::Bytes bytes)
    : core_(std::move(core)), voice_(std::make_unique<Voice>()) {
    voice_->frames = bytes.size() / kBytesPerFrame;
    voice_->bytes = std::move(bytes);
    // Registered under the lock so Mix never walks the list while it grows.
    std::lock_guard lock(core_->mutex);
    core_->voices.push_back(voice_.get());
}

SecondaryBuffer::~SecondaryBuffer() {
    std::lock_guard lock(core_->mutex);
    // Unregistered in the destructor body, before voice_ is destroyed, so Mix cannot reach a freed
    // voice.
    std::erase(core_->voices, voice_.get());
}

zarn::Status SecondaryBuffer::SetVolume(std::int32_t volume) {
    // Checked before locking; a refused value leaves the old volume and gains in place.
    if (volume < kMinVolume || volume > kMaxVolume) return RangeError("volume", volume, kMinVolume, kMaxVolume);
    std::lock_guard lock(core_->mutex);
    voice_->volume = volume;
    UpdateGains(*voice_);
    return {};
}

std::int32_t SecondaryBuffer::GetVolume() const {
    std::lock_guard lock(core_->mutex);
    return voice_->volume;
}

zarn::Status SecondaryBuffer::SetPan(std::int32_t pan) {
    if (pan < kPanLeft || pan > kPanRight) return RangeError("pan", pan, kPanLeft, kPanRight);
    std::lock_guard lock(core_->mutex);
    voice_->pan = pan;
    UpdateGains(*voice_);
    return {};
}

std::int32_t SecondaryBuffer::GetPan() const {
    std::lock_guard lock(core_->mutex);
    return voice_->pan;
}

zarn::Status SecondaryBuffer::SetFrequency(std::uint32_t hertz) {
    // Zero stands for kBufferRate, which is then checked like any other frequency.
    if (hertz == 0) hertz = kBufferRate;
    if (hertz < kMinFrequency || hertz > kMaxFrequency)
        return RangeError("frequency", hertz, kMinFrequency, kMaxFrequency);
    std::lock_guard lock(core_->mutex);
    voice_->frequency = hertz;
    return {};
}

std::uint32_t SecondaryBuffer::GetFrequency() const {
    std::lock_guard lock(core_->mutex);
    return voice_->frequency;
}

zarn::Status SecondaryBuffer::SetCurrentPosition(std::uint32_t bytes) {
    std::uint64_t frame = bytes / kBytesPerFrame;
    // The byte position is rounded down to a whole frame; 0 is accepted even for an empty sound.
    if (bytes != 0 && frame >= voice_->frames)
        return RangeError("position", bytes, 0, static_cast<long long>(voice_->frames * kBytesPerFrame) - 1);
    std::lock_guard lock(core_->mutex);
    voice_->pos = frame << 32;
    return {};
}

std::uint32_t SecondaryBuffer::GetCurrentPosition() const {
    std::lock_guard lock(core_->mutex);
    // The fraction of a frame is dropped, so the result is always a whole frame in bytes.
    return static_cast<std::uint32_t>((voice_->pos >> 32) * kBytesPerFrame);
}

void SecondaryBuffer::Play(bool looping, bool fromStart) {
    std::lock_guard lock(core_->mutex);
    // Without fromStart the cursor keeps its place, which is how a paused buffer resumes.
    if (fromStart) voice_->pos = 0;
    voice_->looping = looping;
    voice_->playing = true;
}

void SecondaryBuffer::Stop(bool rewind) {
    std::lock_guard lock(core_->mutex);
    voice_->playing = false;
    if (rewind) voice_->pos = 0;
}

bool SecondaryBuffer::Playing() const {
    std::lock_guard lock(core_->mutex);
    return voice_->playing;
}

std::size_t SecondaryBuffer::Size() const { return voice_->bytes.size(); }

const zarn::Bytes& SecondaryBuffer::Bytes() const { return voice_->bytes; }

Mixer::Mixer(int outputRate) : core_(std::make_shared<detail::MixerCore>()) { SetOutputRate(outputRate); }

Mixer::~Mixer() = default;

std::shared_ptr<SecondaryBuffer> Mixer::CreateBuffer(zarn::Bytes bytes) {
    return std::shared_ptr<SecondaryBuffer>(new SecondaryBuffer(core_, std::move(bytes)));
}

std::shared_ptr<SecondaryBuffer> Mixer::CreateBuffer(std::span<const std::uint8_t> bytes) {
    return CreateBuffer(zarn::Bytes(bytes.begin(), bytes.end()));
}

void Mixer::Mix(std::span<std::int16_t> out) {
    // out is interleaved stereo; an odd last sample has no partner and is written as 0.
    const std::size_t frames = out.size() / 2;
    std::lock_guard lock(core_->mutex);
    auto& acc = core_->scratch;
    acc.assign(frames * 2, 0.0f);
    for (Voice* v : core_->voices) {
        if (v->playing) MixVoice(*v, acc, frames, core_->rate);
    }
    for (std::size_t i = 0; i < frames * 2; ++i) {
        // lrint rounds and the clamp saturates, so a sum of 40000 becomes 32767 rather than
        // wrapping.
        out[i] = static_cast<std::int16_t>(std::clamp(std::lrint(acc[i]), -32768L, 32767L));
    }
    if (out.size() % 2 != 0) out.back() = 0;
}

void Mixer::SetOutputRate(int hertz) {
    std::lock_guard lock(core_->mutex);
    // Rates below 1 become 1, so the step division in MixVoice never divides by zero.
    core_->rate = std::max(hertz, 1);
}

int Mixer::OutputRate() const {
    std::lock_guard lock(core_->mutex);
    return core_->rate;
}

int Mixer::PlayingCount() const {
    std::lock_guard lock(core_->mutex);
    return static_cast<int>(std::ranges::count_if(core_->voices, [](const Voice* v) { return v->playing; }));
}

}  // namespace winaudio
