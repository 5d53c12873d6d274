#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>

namespace packaged {

// Reads the gzip member header (RFC 1952) at the start of data and returns its
// length, so the deflate data that follows can be handed to the inflater.
// Optional fields (extra, name, comment, header checksum) are skipped and the
// checksum is verified. The error is the reader's message: "EOF" when data is
// empty, "unexpected EOF" when the header is cut short, "gzip: invalid header"
// otherwise. Never reads past data.
std::expected<std::size_t, std::string> ReadGzipHeader(std::span<const std::uint8_t> data);

}  // namespace packaged
