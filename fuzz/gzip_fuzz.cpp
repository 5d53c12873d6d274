// Reading a stored file's gzip members, against zlib's own inflate of the
// same bytes: both accept the same streams, and give the same bytes. The
// recorded length only sizes the first allocation, so a wrong one changes
// nothing.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "check.h"
#include "packaged/bindata_read.h"

namespace {

// zlib reading gzip members one after another until the data ends; nothing
// when any member is corrupt or cut short, or the data is empty.
std::optional<std::vector<std::uint8_t>> ZlibMembers(std::span<const std::uint8_t> data) {
    if (data.empty()) return std::nullopt;
    z_stream s{};
    if (inflateInit2(&s, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16 * 1024];
    std::optional<std::vector<std::uint8_t>> result;
    for (;;) {
        s.next_out = chunk;
        s.avail_out = sizeof chunk;
        const int rc = inflate(&s, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - s.avail_out));
        if (rc == Z_STREAM_END) {
            if (s.avail_in == 0) {
                result = std::move(out);
                break;
            }
            if (inflateReset(&s) != Z_OK) break;
            continue;
        }
        if (rc != Z_OK) break;
    }
    inflateEnd(&s);
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto want = ZlibMembers(bytes);
    for (std::size_t hint : {std::size_t{0}, SIZE_MAX}) {
        const auto got = packaged::bindataRead(bytes, "fuzz", hint);
        fuzz::Check(got.has_value() == want.has_value(), "accepts exactly what zlib accepts");
        if (got) {
            fuzz::Check(*got == *want, "the same bytes as zlib");
        } else {
            fuzz::Check(got.error().Message().starts_with("Read \"fuzz\": "), "an error names the file");
        }
    }
    return 0;
}
