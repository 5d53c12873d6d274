#pragma once

#include <filesystem>

#include "assetgen/canvas.h"

namespace assetgen {

// Writes an 8-bit PNG: RGBA, or RGB when `rgb` (alpha dropped). Throws
// std::runtime_error when it cannot be encoded or written. `fast` trades size for speed (review pages).
void WritePng(const std::filesystem::path& file, const Canvas& canvas, bool rgb, bool fast = false);

}  // namespace assetgen
