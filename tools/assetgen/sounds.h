#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "assetgen/manifest.h"

namespace assetgen {

// The samples of one sound, interleaved, exactly entry.dataBytes / 2 of them.
// The sound layer plays every buffer as stereo at 44100 Hz, so a mono file
// carries each frame as two equal samples and sounds as meant when played.
std::vector<std::int16_t> MakeSound(const SoundEntry& entry);

// The class a sound belongs to, which sets how loud it plays (in LUFS) and
// how that is read: over the whole loop for the music, else by the loudest
// 400 ms window.
struct SoundClass {
    std::string_view name;
    double lufs;
    bool integrated;
};
SoundClass ClassOf(std::string_view name);

}  // namespace assetgen
