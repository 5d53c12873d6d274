/*
 * Builds a WAV file in memory: WavBytes sizes the vector for the 44-byte header plus two bytes a
 * sample, then a Writer fills it front to back with tags, little-endian fields and the samples.
 * The writer indexes without bounds checks, so the size computed up front must match what is
 * written.
 */
#include "assetgen/wav_write.h"

#include <cstring>

namespace assetgen {

namespace {

// Writes little-endian fields into a buffer sized up front.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}
    // Lowest byte first, e.g. 1036 (0x040C) goes out as 0C 04 00 00.
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void U16(std::uint16_t v) {
        out_[at_++] = static_cast<std::uint8_t>(v);
        out_[at_++] = static_cast<std::uint8_t>(v >> 8);
    }
    // Copies exactly four characters; the literal's terminator is not written.
    void Tag(const char* tag) {
        std::memcpy(out_.data() + at_, tag, 4);
        at_ += 4;
    }

private:
    std::vector<std::uint8_t>& out_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int channels, int rate) {
    // Byte length of the data chunk: two bytes per 16-bit sample, whatever the channel count.
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    const auto block = static_cast<std::uint16_t>(channels * 2);
    std::vector<std::uint8_t> out(44 + std::size_t{data});
    Writer w(out);
    w.Tag("RIFF");
    // The RIFF size counts everything after this field: the remaining 36 header bytes plus the
    // data.
    w.U32(36 + data);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(1);  // PCM
    w.U16(static_cast<std::uint16_t>(channels));
    w.U32(static_cast<std::uint32_t>(rate));
    // Bytes per second, e.g. stereo at 44100 Hz gives 44100 * 4 = 176400.
    w.U32(static_cast<std::uint32_t>(rate) * block);
    w.U16(block);
    w.U16(16);
    w.Tag("data");
    w.U32(data);
    // Signed samples are written as their two's-complement bit patterns.
    for (const std::int16_t s : samples) w.U16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace assetgen
