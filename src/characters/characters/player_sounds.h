#pragma once

#include "zarn/audio/channel.h"

// The player's four sound channels, played through the "game" sound font.
// Each pauses after a sound, and a signal sent during the pause is dropped,
// so a burst of footsteps or blows never queues up behind the sender.
namespace characters {

struct PlayerSounds {
    // "Footstep_1.wav" to "Footstep_7.wav", 150 to 250 ms apart.
    zarn::audio::WavChannel foot;
    // "Hit_1.wav", "Hit_2.wav", 250 ms apart.
    zarn::audio::WavChannel hit;
    // "Nope_1.wav", 300 ms apart.
    zarn::audio::WavChannel outOfAmmo;
    // "Nope_2.wav", 600 ms apart.
    zarn::audio::WavChannel lockedDoor;
};

// The channels; one whose font or sounds are missing is logged and refuses
// every signal at once.
PlayerSounds NewPlayerSounds();

}  // namespace characters
