/*
 * Makes a channel over one sound through the "game" sound font, either waiting or dropping. When
 * there is no such font, it returns a default channel.
 */
#include "tools/sound.h"

#include <utility>

#include "class/registries.h"
#include "zarn/audio/font.h"

namespace tools {

zarn::audio::WavChannel GameChannel(bool waiting, intrange::RangePtr pause, const std::string& sound) {
    const auto font = class_::SoundFont("game");
    if (!font) return {};
    // Only the channel is kept; the font's channel maker logs any error.
    return (waiting ? zarn::audio::GetActiveWavChannel(font, std::move(pause), {sound})
                    : zarn::audio::GetWavChannel(font, std::move(pause), {sound}))
        .channel;
}

}  // namespace tools
