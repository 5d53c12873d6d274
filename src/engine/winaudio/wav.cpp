#include "winaudio/wav.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <string_view>

#include "printutil/printable.h"
#include "winaudio/open.h"
#include "zarn/dlog/dlog.h"

namespace winaudio {
namespace {

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::array<char, 4> Tag(const std::uint8_t* p) {
    std::array<char, 4> tag;
    std::memcpy(tag.data(), p, 4);
    return tag;
}

bool Is(const std::array<char, 4>& tag, std::string_view want) {
    return std::string_view(tag.data(), tag.size()) == want;
}

zarn::Error WavError(const std::string& what) { return zarn::Error("wav: " + what); }

// Where the samples lie in the file.
struct Samples {
    std::size_t offset;
    std::size_t length;
};

// Reads every header field into wav and finds the samples, which stay where
// they are: the caller copies or moves them.
zarn::Result<Samples> ParseHeader(std::span<const std::uint8_t> file, WavData& wav) {
    const std::size_t size = file.size();
    const std::uint8_t* p = file.data();
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return std::unexpected(WavError("not a RIFF/WAVE file"));
    wav.bChunkID = Tag(p);
    wav.ChunkSize = U32(p + 4);
    wav.bFormat = Tag(p + 8);

    bool haveFormat = false;
    std::optional<Samples> samples;
    std::size_t off = 12;
    while (off + 8 <= size && !(haveFormat && samples)) {
        auto id = Tag(p + off);
        std::uint32_t chunkSize = U32(p + off + 4);
        std::size_t body = off + 8;
        std::size_t present = std::min<std::size_t>(chunkSize, size - body);
        if (Is(id, "fmt ") && !haveFormat) {
            if (present < 16) return std::unexpected(WavError("format chunk shorter than 16 bytes"));
            wav.bSubchunk1ID = id;
            wav.Subchunk1Size = chunkSize;
            wav.AudioFormat = U16(p + body);
            wav.NumChannels = U16(p + body + 2);
            wav.SampleRate = U32(p + body + 4);
            wav.ByteRate = U32(p + body + 8);
            wav.BlockAlign = U16(p + body + 12);
            wav.BitsPerSample = U16(p + body + 14);
            haveFormat = true;
        } else if (Is(id, "data") && !samples) {
            wav.bSubchunk2ID = id;
            wav.Subchunk2Size = chunkSize;
            if (present < chunkSize)
                zarn::dlog::Warn("wav: data chunk declares", chunkSize, "bytes, file holds", present);
            samples = Samples{body, present};
        }
        // Chunks are padded to an even length.
        off = body + std::size_t{chunkSize} + (chunkSize & 1u);
    }
    if (!haveFormat) return std::unexpected(WavError("no format chunk"));
    if (!samples) return std::unexpected(WavError("no data chunk"));
    return *samples;
}

zarn::Error TooLarge() {
    return WavError("file larger than " + std::to_string(kMaxWavBytes) + " bytes");
}

}  // namespace

zarn::Result<WavData> ParseWav(std::span<const std::uint8_t> file) {
    WavData wav;
    auto samples = ParseHeader(file, wav);
    if (!samples) return std::unexpected(samples.error());
    const auto first = file.begin() + static_cast<std::ptrdiff_t>(samples->offset);
    wav.data.assign(first, first + static_cast<std::ptrdiff_t>(samples->length));
    return wav;
}

zarn::Result<WavData> ParseWav(zarn::Bytes&& file) {
    WavData wav;
    auto samples = ParseHeader(file, wav);
    if (!samples) return std::unexpected(samples.error());
    // The header and any chunks before the samples are shifted out in place:
    // no second buffer of the file's size is ever made.
    file.resize(samples->offset + samples->length);
    file.erase(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(samples->offset));
    wav.data = std::move(file);
    return wav;
}

zarn::Result<WavData> readWavData(std::istream& reader) {
    zarn::Bytes bytes;
    char chunk[64 * 1024];
    while (reader) {
        reader.read(chunk, sizeof chunk);
        bytes.insert(bytes.end(), chunk, chunk + reader.gcount());
        if (bytes.size() > kMaxWavBytes) return std::unexpected(TooLarge());
    }
    if (reader.bad()) return std::unexpected(WavError("read failed"));
    return ParseWav(std::move(bytes));
}

zarn::Result<WavData> readWavFile(const std::string& path) {
    // The whole file at once: a bundled file arrives already inflated, and
    // re-reading it through a stream would copy it again.
    // The path lies in the configuration's sound folder, and the disk's
    // error quotes it too: both are shown printable.
    auto bytes = ReadAll(path);
    if (!bytes) return std::unexpected(zarn::Error(printutil::Printable(bytes.error().Message())));
    auto wav = bytes->size() > kMaxWavBytes ? std::unexpected(TooLarge()) : ParseWav(std::move(*bytes));
    if (!wav) return std::unexpected(zarn::Error(printutil::Printable(path + ": " + wav.error().Message())));
    return wav;
}

}  // namespace winaudio
