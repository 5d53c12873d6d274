#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace assetgen {

// The one way the generator writes a file: the whole of it, or
// std::runtime_error naming the file and the reason. The close is checked
// too, since a full disk may only show when the last buffer is written.
void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

}  // namespace assetgen
