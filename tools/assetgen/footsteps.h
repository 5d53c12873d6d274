#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "assetgen/manifest.h"
#include "assetgen/rng.h"

// The footsteps, made of three parts that the generator mixes and its
// measurement table and tests take apart again: the heel's knock, the
// noise of the strike and the sole's scuff.
namespace assetgen {

// Each footstep's surface, from soft (0) to hard (1).
const std::map<std::string_view, double>& FootstepTones();

// A footfall's parts as they are mixed, each at the level it is mixed at:
// the sound is their sum. The heel's knock is a soft pulse through a
// low-resonance band pass, a broad knock between 100 and 300 Hz that peaks
// in the first few milliseconds; the strike is a burst of noise between
// 120 and 320 Hz over the first 5 ms, while the heel lands; the scuff is
// the sole's bright noise some 9 dB under the two.
struct FootstepParts {
    std::vector<double> heel, strike, scuff;
};
FootstepParts MakeFootstepParts(std::size_t frames, Rng& rng, double tone);
// The parts of the footstep of that name, exactly as the generator made
// them for its file.
FootstepParts FootstepPartsOf(const SoundEntry& entry);

// How much of a footstep's thud is noise: the strike's energy over the
// energy of the thud, the heel's knock and the strike heard together (not
// their energies added up apart: over 5 ms the two are far from
// unrelated), over the footstep's first kThudSeconds, where all of the
// strike and all but a trace of the knock lie.
//
// Read off the file (`played`, one channel of it as the sound layer plays
// it): the file is taken as its three parts, each settled as the file was
// and at the gain that fits the file best over the samples its limiter
// left alone, under its knee; the share is read on the parts at those
// gains. So it tells the mix the file holds, whatever level it was brought
// to; the rounding of the thud's loudest peaks, which no mix explains, is
// left out.
double ThudNoiseShare(const std::vector<double>& played, const FootstepParts& parts);
// The share the strike is mixed to.
inline constexpr double kFootstepNoise = 0.4;
// How long a footstep's thud lasts.
inline constexpr double kThudSeconds = 0.02;

}  // namespace assetgen
