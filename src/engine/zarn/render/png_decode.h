#pragma once

#include <cstdint>
#include <span>

#include "zarn/render/rgba.h"
#include "zarn/zarnerr/zarnerr.h"

namespace zarn::render {

// The largest PNG the engine decodes: a side of at most kMaxPNGSide pixels
// and at most kMaxPNGPixels in all, and no chunk but the image data longer
// than kMaxPNGChunkBytes, as declared or once decompressed. Files come from
// disk, so their headers decide nothing about memory beyond these bounds.
inline constexpr std::uint32_t kMaxPNGSide = 8192;
inline constexpr std::uint64_t kMaxPNGPixels = std::uint64_t{1} << 24;
inline constexpr std::size_t kMaxPNGChunkBytes = std::size_t{8} << 20;

// Decodes a whole PNG file of any colour type and depth into an RGBA image
// with bounds from (0, 0), translucent pixels premultiplied. Data that is
// not a PNG, is cut short, is corrupt or is beyond the limits is an error,
// never a crash; where libpng explains a refusal in warnings, the error
// carries them.
Result<RGBA> DecodePNG(std::span<const std::uint8_t> bytes);

}  // namespace zarn::render
