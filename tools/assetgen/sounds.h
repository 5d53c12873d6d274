#pragma once

#include <cstdint>
#include <vector>

#include "assetgen/manifest.h"

namespace assetgen {

// The samples of one sound, interleaved, exactly entry.dataBytes / 2 of them.
// The sound layer plays every buffer as stereo at 44100 Hz, so a mono file
// carries each frame as two equal samples and sounds as meant when played.
std::vector<std::int16_t> MakeSound(const SoundEntry& entry);

}  // namespace assetgen
