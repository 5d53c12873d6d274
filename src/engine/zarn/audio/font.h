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
// Fonts are shared: a registry holds each as a FontPtr, and the sounds and
// channels made through it refer to that same font, so a change made later
// (a level giving the font new ears) reaches the channels made before it.
//
//   auto music = std::make_shared<audio::Font>(audio::Font{.ForceLoop = audio::LoopType::Loop});
//   audio::PlayWav(music, "Alert.wav");
namespace zarn::audio {

enum class LoopType { Unchanged = 0, Loop = 1, NoLoop = 2 };

struct Font {
    EarsSlot Ears = {};
    double Volume = 0;
    double Pan = 0;
    double Frequency = 0;
    LoopType ForceLoop = LoopType::Unchanged;
};

using FontPtr = std::shared_ptr<Font>;

// The game's registry of fonts by name ("def", "game", "music").
using FontManager = std::map<std::string, FontPtr>;

// No ears, no shifts, looping left alone.
extern const std::shared_ptr<const Font> defFont;

// The cached sound played through the font without a position. A name
// never loaded is logged at ERROR (see SetSoundsExpected) and gives
// NotLoadedError.
Status PlayWav(std::shared_ptr<const Font> font, const std::string& name);

// A waiting channel over the cached sounds, playing through the font (see
// channel.h).
ChannelResult GetActiveWavChannel(std::shared_ptr<const Font> font, intrange::RangePtr delay,
                                  const std::vector<std::string>& names);
// A dropping channel: sending never waits.
ChannelResult GetWavChannel(std::shared_ptr<const Font> font, intrange::RangePtr delay,
                            const std::vector<std::string>& names);

// Whether the program has sounds to play (true until said otherwise). A
// program that makes the game's objects without ever playing them (a level
// tool) says false: a sound never loaded is then no fault, and PlayWav and
// the channels above give their NotLoadedError without logging it. The game
// never says false, so a sound it lacks is always logged.
void SetSoundsExpected(bool expected);

// PlayWav and GetWavChannel through defFont.
Status PlayWav(const std::string& name);
ChannelResult GetWavChannel(intrange::RangePtr delay, const std::vector<std::string>& names);

}  // namespace zarn::audio
