#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bundlegen {

// Compresses data into one gzip member with a bare header (no name, time 0,
// extra flags 0, system 255), so the same input always gives the same bytes.
std::vector<std::uint8_t> GzipMember(std::span<const std::uint8_t> data);

// The inflated length of a gzip stream of one or more members; nothing when
// the bytes do not inflate cleanly to their end.
std::optional<std::uint64_t> InflatedSize(std::span<const std::uint8_t> data);

}  // namespace bundlegen
