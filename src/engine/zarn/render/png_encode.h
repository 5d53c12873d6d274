#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zarn/render/rgba.h"
#include "zarn/zarnerr/zarnerr.h"

namespace zarn::render {

// Encodes an image as an 8-bit RGBA PNG of its size (its bounds' origin is
// not kept). PNG holds straight alpha, so each premultiplied pixel is
// stored as a straight colour that DecodePNG turns back into exactly that
// pixel. An empty image, or one libpng refuses, is an error.
Result<std::vector<std::uint8_t>> EncodePNG(const RGBA& img);

// EncodePNG, then the bytes to path, creating or replacing the file in one
// step (disk::ReplaceFile). Every failure is an error naming the path
// ("cannot write <path>: <reason>"): an image that cannot be encoded, a
// missing folder, no permission, a full disk, a target that is not a
// regular file. On failure the file at path is as it was.
Status WritePNG(const std::string& path, const RGBA& img);

}  // namespace zarn::render
