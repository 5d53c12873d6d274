#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <vector>

#include "zarn/fileutil/bytes.h"
#include "zarn/zarnerr/zarnerr.h"

// WAV files: the RIFF header, the "fmt " chunk's fields and the samples of
// the "data" chunk. Chunks are walked by their sizes, so a longer format
// chunk or other chunks before the data are read correctly. The format
// fields are kept but not used: every sound plays as 16-bit stereo 44100 Hz.
namespace winaudio {

struct WavData {
    std::array<char, 4> bChunkID{};
    std::uint32_t ChunkSize = 0;
    std::array<char, 4> bFormat{};
    std::array<char, 4> bSubchunk1ID{};
    std::uint32_t Subchunk1Size = 0;
    std::uint16_t AudioFormat = 0;
    std::uint16_t NumChannels = 0;
    std::uint32_t SampleRate = 0;
    std::uint32_t ByteRate = 0;
    std::uint16_t BlockAlign = 0;
    std::uint16_t BitsPerSample = 0;
    std::array<char, 4> bSubchunk2ID{};
    // As declared by the file; data may be shorter when the file ends first.
    std::uint32_t Subchunk2Size = 0;
    zarn::Bytes data;
};

// Larger files are refused rather than read into memory.
inline constexpr std::size_t kMaxWavBytes = std::size_t{512} << 20;

// Errors: not RIFF/WAVE, no "fmt " chunk of at least 16 bytes, no "data"
// chunk. The samples are those present: a declared size beyond the end of
// the file is cut to it (with a WARN), and an empty data chunk is fine.
zarn::Result<WavData> ParseWav(std::span<const std::uint8_t> file);
// The same, taking the samples out of the file's own buffer instead of
// copying them.
zarn::Result<WavData> ParseWav(zarn::Bytes&& file);

// Reads the whole stream (at most kMaxWavBytes) and parses it.
zarn::Result<WavData> readWavData(std::istream& reader);

// Reads the path with ReadAll (the bundle, else the disk) and parses it;
// errors name the path.
zarn::Result<WavData> readWavFile(const std::string& path);

}  // namespace winaudio
