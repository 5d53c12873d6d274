#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "assetgen/manifest.h"

// The generator's measurement table: every sound as the sound layer plays
// it (interleaved stereo frames), measured the way its tests measure it,
// so a change of sound can be judged by its figures.
namespace assetgen {

struct MadeSound {
    const SoundEntry* entry;
    std::vector<std::int16_t> samples;
};

std::string SoundReport(const std::vector<MadeSound>& sounds);

}  // namespace assetgen
