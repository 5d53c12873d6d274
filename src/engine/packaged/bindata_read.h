#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "zarn/fileutil/bytes.h"
#include "zarn/zarnerr/zarnerr.h"

namespace packaged {

// Inflates one stored file: a gzip stream of one or more members, read one
// after another into one buffer. name serves only the error text, "Read %q: %v"
// with the reader's message. sizeHint, the recorded inflated length, only
// sizes the first allocation. Reads nothing beyond data: a cut-off stream is an
// error, like a corrupt one.
zarn::Result<std::vector<std::uint8_t>> bindataRead(std::span<const std::uint8_t> data,
                                                    std::string_view name,
                                                    std::size_t sizeHint = 0);
// The same into a buffer whose bytes are not zeroed before the inflater
// writes them: for large files (the sounds), whose pages are then written
// once.
zarn::Result<zarn::Bytes> bindataReadBytes(std::span<const std::uint8_t> data, std::string_view name,
                                           std::size_t sizeHint = 0);

}  // namespace packaged
