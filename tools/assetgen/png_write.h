#pragma once

#include <filesystem>

#include "assetgen/canvas.h"

namespace assetgen {

// Writes an 8-bit PNG: RGBA, or RGB when `rgb` (alpha dropped). Throws
// std::runtime_error on failure. `fast` trades size for speed (review pages).
void WritePng(const std::filesystem::path& file, const Canvas& canvas, bool rgb, bool fast = false);

}  // namespace assetgen
