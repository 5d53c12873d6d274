#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

// The canonical 44-byte RIFF WAVE header (16-bit PCM) and the samples.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int channels, int rate);

}  // namespace assetgen
