#pragma once

#include <cstdint>
#include <vector>

#include "assetgen/canvas.h"

namespace assetgen {

// A review picture of a sound as the sound layer plays it (interleaved
// stereo frames): the left channel above, the right below, min to max per
// column, with a red mark where samples reach full scale.
Canvas Waveform(const std::vector<std::int16_t>& samples, int width, int height);

}  // namespace assetgen
