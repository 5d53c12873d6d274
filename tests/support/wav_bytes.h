#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// WAV files built in memory for tests: any chunks in any order, with a
// declared size that may differ from the body.
namespace zarn::testsupport {

struct WavChunk {
    std::string id;  // four characters
    std::vector<std::uint8_t> body;
    std::optional<std::uint32_t> declaredSize;  // the body's length when absent
};

// "RIFF", the size, "WAVE", then the chunks, each padded to an even length.
std::vector<std::uint8_t> RiffWave(const std::vector<WavChunk>& chunks);

// A PCM format chunk body; `extra` zero bytes make it longer than 16.
std::vector<std::uint8_t> FmtBody(std::uint16_t channels, std::uint32_t rate, std::size_t extra = 0);

// The 44-byte header and the samples.
std::vector<std::uint8_t> CanonicalWav(const std::vector<std::uint8_t>& samples, std::uint16_t channels = 2,
                                       std::uint32_t rate = 44100);

// Interleaved 16-bit little-endian stereo frames.
std::vector<std::uint8_t> StereoFrames(const std::vector<std::pair<std::int16_t, std::int16_t>>& frames);

// Bytes 0, 1, 2, ... wrapping at 256.
std::vector<std::uint8_t> CountingBytes(std::size_t n);

}  // namespace zarn::testsupport
