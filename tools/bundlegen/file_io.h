#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace bundlegen {

// Whole-file reads and writes that throw std::runtime_error naming the file
// and the system's reason, so a bad input stops the build with a clear line.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void WriteFile(const std::filesystem::path& path, std::string_view text);

}  // namespace bundlegen
