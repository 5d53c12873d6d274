#include "packaged/bindata_read.h"

#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <expected>
#include <string>

#include "packaged/gzip_header.h"
#include "packaged/quote.h"

namespace packaged {

namespace {

constexpr std::size_t kTrailerLength = 8;
constexpr std::size_t kMinGrowth = 64 * 1024;
// Deflate cannot expand more than about 1032 to 1, so a hint beyond that is
// wrong and must not decide an allocation.
constexpr std::size_t kMaxRatio = 1032;

// Owns the raw-deflate inflater so every early return releases it.
class Inflater {
public:
    Inflater() { ok_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (ok_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool Ok() const { return ok_; }
    z_stream& Stream() { return stream_; }
    // Ends the stream and reports whether zlib released it cleanly.
    bool Close() {
        ok_ = false;
        return inflateEnd(&stream_) == Z_OK;
    }

private:
    z_stream stream_{};
    bool ok_ = false;
};

// Sizes the output for n bytes. Each fresh page costs a fault when it is
// first written, which on some virtual machines takes tens of microseconds;
// for outputs of several megabytes (the songs) the pages are asked for in
// 2 MB pieces first, so inflating them takes a few hundred times fewer
// faults. It is only advice: where the system has no such pages, nothing
// changes.
template <class Buffer>
void SizeOutput(Buffer& out, std::size_t n) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    if (n >= 2 * kHugePage) {
        out.reserve(n);
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto begin = reinterpret_cast<std::uintptr_t>(out.data());
        const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
        const std::uintptr_t last = (begin + n) & ~(page - 1);
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
    out.resize(n);
}

std::uint32_t LoadLe32(const std::uint8_t* p) {
    return p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

// Inflates the deflate data of one member starting at data[pos] and appends it
// to out (whose size is the bytes written so far; its tail is spare room).
// Returns the position just after the member's trailer.
template <class Buffer>
std::expected<std::size_t, std::string> InflateMember(Inflater& inflater,
                                                      std::span<const std::uint8_t> data,
                                                      std::size_t pos,
                                                      Buffer& out,
                                                      std::size_t& written) {
    z_stream& s = inflater.Stream();
    if (inflateReset(&s) != Z_OK) return std::unexpected("zlib: cannot reset the inflater");
    const std::size_t deflateStart = pos;
    const std::size_t memberStart = written;
    uLong crc = crc32(0, nullptr, 0);
    s.next_in = const_cast<Bytef*>(data.data() + pos);
    s.avail_in = 0;
    for (;;) {
        pos = static_cast<std::size_t>(s.next_in - data.data());
        if (s.avail_in == 0) {
            s.avail_in = static_cast<uInt>(std::min<std::size_t>(data.size() - pos, UINT_MAX));
        }
        if (written == out.size()) {
            out.resize(out.size() + std::max(kMinGrowth, out.size()));
        }
        const std::size_t room = std::min<std::size_t>(out.size() - written, UINT_MAX);
        s.next_out = out.data() + written;
        s.avail_out = static_cast<uInt>(room);
        const int rc = inflate(&s, Z_NO_FLUSH);
        const std::size_t produced = room - s.avail_out;
        crc = crc32_z(crc, out.data() + written, produced);
        written += produced;
        if (rc == Z_STREAM_END) break;
        if (rc == Z_DATA_ERROR) {
            const std::size_t offset = static_cast<std::size_t>(s.next_in - data.data()) - deflateStart;
            std::string message = "flate: corrupt input before offset " + std::to_string(offset);
            if (s.msg) message += std::string(" (") + s.msg + ")";
            return std::unexpected(message);
        }
        if (rc == Z_MEM_ERROR) return std::unexpected("zlib: out of memory");
        const bool inputLeft = static_cast<std::size_t>(s.next_in - data.data()) < data.size();
        if (rc == Z_BUF_ERROR && s.avail_in == 0 && !inputLeft) {
            return std::unexpected("unexpected EOF");
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) return std::unexpected("zlib: inflate failed");
    }
    pos = static_cast<std::size_t>(s.next_in - data.data());
    if (data.size() - pos < kTrailerLength) return std::unexpected("unexpected EOF");
    const std::uint32_t storedCrc = LoadLe32(data.data() + pos);
    const std::uint32_t storedLength = LoadLe32(data.data() + pos + 4);
    if (storedCrc != static_cast<std::uint32_t>(crc) ||
        storedLength != static_cast<std::uint32_t>(written - memberStart)) {
        return std::unexpected("gzip: invalid checksum");
    }
    return pos + kTrailerLength;
}

template <class Buffer>
zarn::Result<Buffer> Read(std::span<const std::uint8_t> data, std::string_view name, std::size_t sizeHint) {
    const auto fail = [&](const std::string& cause) {
        return std::unexpected(zarn::Error("Read " + Quote(name) + ": " + cause));
    };
    auto header = ReadGzipHeader(data);
    if (!header) return fail(header.error());

    Inflater inflater;
    if (!inflater.Ok()) return fail("zlib: cannot start the inflater");
    Buffer out;
    // One spare byte lets the last inflate call see the end of the stream
    // without a second allocation.
    const std::size_t bound = data.size() <= SIZE_MAX / kMaxRatio ? data.size() * kMaxRatio : SIZE_MAX;
    SizeOutput(out, std::min(sizeHint, bound) + 1);
    std::size_t written = 0;
    std::size_t pos = *header;
    for (;;) {
        auto next = InflateMember(inflater, data, pos, out, written);
        if (!next) return fail(next.error());
        pos = *next;
        if (pos == data.size()) break;
        header = ReadGzipHeader(data.subspan(pos));
        if (!header) return fail(header.error());
        pos += *header;
    }
    if (!inflater.Close()) return std::unexpected(zarn::Error("zlib: inflateEnd failed"));
    out.resize(written);
    return out;
}

}  // namespace

zarn::Result<std::vector<std::uint8_t>> bindataRead(std::span<const std::uint8_t> data,
                                                    std::string_view name,
                                                    std::size_t sizeHint) {
    return Read<std::vector<std::uint8_t>>(data, name, sizeHint);
}

zarn::Result<zarn::Bytes> bindataReadBytes(std::span<const std::uint8_t> data, std::string_view name,
                                           std::size_t sizeHint) {
    return Read<zarn::Bytes>(data, name, sizeHint);
}

}  // namespace packaged
