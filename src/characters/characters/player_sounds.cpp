/*
 * Builds the player's four sound channels from the "game" sound font, each with its own pause
 * between sounds and its own list of wav files to choose from.
 */
#include "characters/player_sounds.h"

#include <string>
#include <vector>

#include "class/registries.h"
#include "intrange/intrange.h"
#include "zarn/audio/font.h"
#include "zarn/dlog/dlog.h"

namespace characters {
namespace {

zarn::audio::WavChannel Channel(const std::shared_ptr<zarn::audio::Font>& font, intrange::RangePtr pause,
                                const std::vector<std::string>& names) {
    // Without a font nothing is loaded, and the channel is left default-constructed.
    if (!font) return {};
    auto made = zarn::audio::GetWavChannel(font, std::move(pause), names);
    if (!made.err) zarn::dlog::Error("player sound channel for ", names.front(), ": ", made.err.error().Message());
    return made.channel;
}

}  // namespace

PlayerSounds NewPlayerSounds() {
    const std::shared_ptr<zarn::audio::Font> font = class_::SoundFont("game");
    // Footsteps get a pause that ranges from 150 to 250 ms; the other channels get a fixed pause.
    return PlayerSounds{
        .foot = Channel(font, intrange::NewLinear(150, 250),
                        {"Footstep_1.wav", "Footstep_2.wav", "Footstep_3.wav", "Footstep_4.wav", "Footstep_5.wav",
                         "Footstep_6.wav", "Footstep_7.wav"}),
        .hit = Channel(font, intrange::NewConstant(250), {"Hit_1.wav", "Hit_2.wav"}),
        .outOfAmmo = Channel(font, intrange::NewConstant(300), {"Nope_1.wav"}),
        .lockedDoor = Channel(font, intrange::NewConstant(600), {"Nope_2.wav"}),
    };
}

}  // namespace characters
