/*
 * Lays out RIFF/WAVE bytes in memory, writing every number low byte first. The chunks supply the
 * payload, and the RIFF header wraps everything that follows it.
 */
#include "support/wav_bytes.h"

namespace zarn::testsupport {
namespace {

// The value is split low byte first; for example, 0x1234 is written as 34 then 12.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutTag(std::vector<std::uint8_t>& out, const std::string& tag) { out.insert(out.end(), tag.begin(), tag.end()); }

}  // namespace

std::vector<std::uint8_t> RiffWave(const std::vector<WavChunk>& chunks) {
    std::vector<std::uint8_t> body;
    PutTag(body, "WAVE");
    for (const auto& c : chunks) {
        PutTag(body, c.id);
        // A declared size replaces only the number written to the size field. The body itself is
        // always written in full.
        Put32(body, c.declaredSize.value_or(static_cast<std::uint32_t>(c.body.size())));
        body.insert(body.end(), c.body.begin(), c.body.end());
        // A pad byte is added after each odd-length body and is not counted in the chunk's size.
        // For example, a 3-byte body is written as size 3 followed by 4 bytes.
        if (c.body.size() % 2 != 0) body.push_back(0);
    }
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // The RIFF size counts "WAVE" and every chunk with its padding, but not the 8-byte RIFF
    // header. With 4 sample bytes, CanonicalWav's body is 4+24+12=40, for 48 bytes in all.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> FmtBody(std::uint16_t channels, std::uint32_t rate, std::size_t extra) {
    std::vector<std::uint8_t> out;
    Put16(out, 1);
    Put16(out, channels);
    Put32(out, rate);
    // The byte rate assumes 16-bit samples; for example, 44100 Hz in stereo gives 176400.
    Put32(out, rate * channels * 2);
    Put16(out, static_cast<std::uint16_t>(channels * 2));
    Put16(out, 16);
    // The extra zeros are part of the body, so RiffWave's size field for this chunk includes them.
    out.resize(out.size() + extra, 0);
    return out;
}

std::vector<std::uint8_t> CanonicalWav(const std::vector<std::uint8_t>& samples, std::uint16_t channels,
                                       std::uint32_t rate) {
    return RiffWave({{"fmt ", FmtBody(channels, rate), std::nullopt}, {"data", samples, std::nullopt}});
}

std::vector<std::uint8_t> StereoFrames(const std::vector<std::pair<std::int16_t, std::int16_t>>& frames) {
    std::vector<std::uint8_t> out;
    for (auto [l, r] : frames) {
        // The cast keeps the two's-complement bits, so -1 is written as FF FF.
        Put16(out, static_cast<std::uint16_t>(l));
        Put16(out, static_cast<std::uint16_t>(r));
    }
    return out;
}

std::vector<std::uint8_t> CountingBytes(std::size_t n) {
    std::vector<std::uint8_t> out(n);
    // The cast truncates the index, so byte 256 is written as 0 again.
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<std::uint8_t>(i);
    return out;
}

}  // namespace zarn::testsupport
