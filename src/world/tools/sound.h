#pragma once

#include <string>

#include "intrange/intrange.h"
#include "zarn/audio/channel.h"

namespace tools {

// A channel over one cached sound, played through the game's sound font:
// waiting (senders wait for the player) or dropping. Without the font, or
// with the sound not loaded, a channel with no player, whose sends return
// at once, so a tool made before the sounds still works, silently.
zarn::audio::WavChannel GameChannel(bool waiting, intrange::RangePtr pause, const std::string& sound);

}  // namespace tools
