/*
 * Wraps zlib for the bundle: GzipMember deflates a buffer into one gzip member with a fixed
 * header, and InflatedSize inflates stored bytes into a scratch buffer that is thrown away, only
 * to count how long they expand. Both feed zlib in pieces no larger than its unsigned int counters
 * hold, so a larger input simply takes more rounds of the loop.
 */
#include "bundlegen/gzip_member.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace bundlegen {

namespace {

// Adding 16 to the window bits asks zlib for a gzip wrapper instead of its own.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kOsUnknown = 255;

// Caps a length to what zlib's uInt fields take; the loops pick up the rest in the next round.
uInt Chunk(std::size_t n) { return static_cast<uInt>(std::min<std::size_t>(n, UINT_MAX)); }

}  // namespace

std::vector<std::uint8_t> GzipMember(std::span<const std::uint8_t> data) {
    z_stream s{};
    if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("zlib: cannot start the compressor");
    }
    // zlib writes flags from the header's fields (all empty here) and derives
    // the extra flags from the level: 0 at the default level.
    gz_header header{};
    // 255 marks the system as unknown, so the header does not depend on where it was built.
    header.os = kOsUnknown;
    deflateSetHeader(&s, &header);

    // deflateBound gives the worst case for the whole input, plus 64 bytes of slack; the loop
    // doubles the buffer if it still fills.
    std::vector<std::uint8_t> out(deflateBound(&s, data.size()) + 64);
    std::size_t consumed = 0;
    std::size_t written = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (written == out.size()) out.resize(out.size() * 2);
        s.next_in = const_cast<Bytef*>(data.data() + consumed);
        s.avail_in = Chunk(data.size() - consumed);
        s.next_out = out.data() + written;
        s.avail_out = Chunk(out.size() - written);
        const uInt inBefore = s.avail_in;
        const uInt outBefore = s.avail_out;
        // Z_FINISH is passed only once the rest of the input fits in this round, and is then
        // repeated until Z_STREAM_END.
        const bool last = consumed + inBefore == data.size();
        rc = deflate(&s, last ? Z_FINISH : Z_NO_FLUSH);
        consumed += inBefore - s.avail_in;
        written += outBefore - s.avail_out;
        // Z_BUF_ERROR only means no progress this round, such as a full output buffer, which the
        // next round grows; any other code is a failure.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            deflateEnd(&s);
            throw std::runtime_error("zlib: compression failed");
        }
    }
    deflateEnd(&s);
    out.resize(written);
    return out;
}

std::optional<std::uint64_t> InflatedSize(std::span<const std::uint8_t> data) {
    // Empty bytes hold no member, so they count as not inflating.
    if (data.empty()) return std::nullopt;
    z_stream s{};
    if (inflateInit2(&s, kGzipWindowBits) != Z_OK) return std::nullopt;
    std::vector<std::uint8_t> scratch(64 * 1024);
    std::uint64_t total = 0;
    std::size_t consumed = 0;
    std::optional<std::uint64_t> result;
    for (;;) {
        s.next_in = const_cast<Bytef*>(data.data() + consumed);
        s.avail_in = Chunk(data.size() - consumed);
        s.next_out = scratch.data();
        s.avail_out = Chunk(scratch.size());
        const uInt inBefore = s.avail_in;
        const int rc = inflate(&s, Z_NO_FLUSH);
        consumed += inBefore - s.avail_in;
        // Only the count of bytes produced is kept; scratch is overwritten every round.
        total += scratch.size() - s.avail_out;
        if (rc == Z_STREAM_END) {
            // Success needs the last member to end exactly at the end of the bytes; anything after
            // a member is read as the start of another.
            if (consumed == data.size()) {
                result = total;
                break;
            }
            // The reset keeps the running total and starts on the next member's header.
            if (inflateReset(&s) != Z_OK) break;  // another member follows
        } else if (rc != Z_OK && !(rc == Z_BUF_ERROR && s.avail_out == 0)) {
            break;  // corrupt, or cut off before the end of a member
        }
    }
    inflateEnd(&s);
    return result;
}

}  // namespace bundlegen
