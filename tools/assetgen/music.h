#pragma once

#include <cstddef>

#include "assetgen/synth.h"

// The music and longer stereo sounds. The two loops the game plays are
// rendered round a circle: whatever sounds past the end (note tails,
// echoes) is heard at the start, so the loop has no seam.
namespace assetgen {

struct StereoBuffers {
    synth::Buffer left, right;
};

// The level's music: 32 bars of a quiet, tense groove.
StereoBuffers LevelLoop(std::size_t frames);
// The alert: 24 bars, faster and driving.
StereoBuffers AlertLoop(std::size_t frames);
// One bar of drums; variant 1 straight, 2 broken.
StereoBuffers DrumLoop(std::size_t frames, int variant);
StereoBuffers Beeps(std::size_t frames);
StereoBuffers Static(std::size_t frames);
// A guard calling out: two short voiced shouts.
StereoBuffers GuardCall(std::size_t frames);
// A short fanfare, mono.
synth::Buffer Jingle(std::size_t frames);

}  // namespace assetgen
