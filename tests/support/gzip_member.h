#pragma once

#include <zlib.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// One gzip member of the given bytes, made in memory by zlib, for the
// bundle's tests, its fixture and its fuzz programs. header, when given,
// sets the optional fields (name, comment, extra, header checksum).
namespace zarn::testsupport {

inline std::vector<std::uint8_t> GzipMember(std::span<const std::uint8_t> data, gz_header* header = nullptr) {
    z_stream s{};
    deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 8, Z_DEFAULT_STRATEGY);
    if (header) deflateSetHeader(&s, header);
    // Room for the worst case and any header fields, so one call finishes.
    std::vector<std::uint8_t> out(deflateBound(&s, data.size()) + 256);
    s.next_in = const_cast<Bytef*>(data.data());
    s.avail_in = static_cast<uInt>(data.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

inline std::vector<std::uint8_t> GzipMember(std::string_view text) {
    return GzipMember(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace zarn::testsupport
