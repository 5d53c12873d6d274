/*
 * Finds where a gzip member's deflate data begins by walking its header: the fixed ten bytes, then
 * the optional fields in the order their flag bits require (extra, name, comment, header CRC).
 * Each step checks the bytes left before it reads, so a header cut short yields the truncation
 * message instead of a read past the span.
 */
#include "packaged/gzip_header.h"

#include <zlib.h>

#include <algorithm>

namespace packaged {

namespace {

constexpr std::uint8_t kFlagHeaderCrc = 0x02;
constexpr std::uint8_t kFlagExtra = 0x04;
constexpr std::uint8_t kFlagName = 0x08;
constexpr std::uint8_t kFlagComment = 0x10;
constexpr std::uint8_t kFlagsReserved = 0xE0;
constexpr std::size_t kFixedLength = 10;

const std::string kInvalid = "gzip: invalid header";
const std::string kTruncated = "unexpected EOF";

}  // namespace

std::expected<std::size_t, std::string> ReadGzipHeader(std::span<const std::uint8_t> data) {
    // An empty span gets its own message, apart from one that is merely too short.
    if (data.empty()) return std::unexpected("EOF");
    if (data.size() < kFixedLength) return std::unexpected(kTruncated);
    if (data[0] != 0x1F || data[1] != 0x8B || data[2] != Z_DEFLATED) {
        return std::unexpected(kInvalid);
    }
    const std::uint8_t flags = data[3];
    if (flags & kFlagsReserved) return std::unexpected(kInvalid);

    std::size_t pos = kFixedLength;
    if (flags & kFlagExtra) {
        if (data.size() - pos < 2) return std::unexpected(kTruncated);
        // The extra field's length is little-endian: bytes 05 00 give 5, and those five bytes are
        // skipped whole.
        const std::size_t length = data[pos] | (std::size_t{data[pos + 1]} << 8);
        pos += 2;
        if (data.size() - pos < length) return std::unexpected(kTruncated);
        pos += length;
    }
    for (const std::uint8_t flag : {kFlagName, kFlagComment}) {
        if (!(flags & flag)) continue;
        const auto end = std::find(data.begin() + pos, data.end(), 0);
        if (end == data.end()) return std::unexpected(kTruncated);
        pos = static_cast<std::size_t>(end - data.begin()) + 1;
    }
    if (flags & kFlagHeaderCrc) {
        if (data.size() - pos < 2) return std::unexpected(kTruncated);
        // The header CRC covers every header byte before it, and only its low 16 bits are stored,
        // little-endian.
        const auto crc = crc32_z(0, data.data(), pos);
        const unsigned stored = data[pos] | (unsigned{data[pos + 1]} << 8);
        if ((crc & 0xFFFF) != stored) return std::unexpected(kInvalid);
        pos += 2;
    }
    return pos;
}

}  // namespace packaged
