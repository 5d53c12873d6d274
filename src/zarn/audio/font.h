#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "intrange/intrange.h"
#include "zarn/audio/channel.h"
#include "zarn/audio/ears.h"
#include "zarn/zarnerr/zarnerr.h"

// A sound font: the style every sound is played in. Shifts are added to the
// sound's own levels for one play; ears, when present, give positioned
// sounds their volume and pan instead of the pan shift.
//
//   audio::Font music{.ForceLoop = audio::LoopType::Loop};
//   music.PlayWav("Alert.wav");
namespace zarn::audio {

enum class LoopType { Unchanged = 0, Loop = 1, NoLoop = 2 };

struct Font {
    std::shared_ptr<audio::Ears> Ears = nullptr;
    double Volume = 0;
    double Pan = 0;
    double Frequency = 0;
    LoopType ForceLoop = LoopType::Unchanged;

    // The cached sound played through this font without a position. A name
    // never loaded is logged at ERROR and gives NotLoadedError.
    Status PlayWav(const std::string& name) const;

    // A waiting channel over the cached sounds (see channel.h).
    ChannelResult GetActiveWavChannel(intrange::RangePtr delay, const std::vector<std::string>& names) const;
    // A dropping channel: sending never waits.
    ChannelResult GetWavChannel(intrange::RangePtr delay, const std::vector<std::string>& names) const;
};

// The game's registry of fonts by name ("def", "game", "music").
using FontManager = std::map<std::string, Font>;

// No ears, no shifts, looping left alone.
extern const Font defFont;

// PlayWav and GetWavChannel through defFont.
Status PlayWav(const std::string& name);
ChannelResult GetWavChannel(intrange::RangePtr delay, const std::vector<std::string>& names);

}  // namespace zarn::audio
