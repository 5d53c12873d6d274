#pragma once

#include <cstdint>

#include "zarn/audio/data.h"
#include "zarn/audio/font.h"
#include "zarn/physics/vector.h"
#include "zarn/zarnerr/zarnerr.h"

// One playable sound: a loaded sound, the font it plays through (none
// plays it at its own levels) and, when both cells are present, where it
// is. The font is shared, so the ears it has when the sound plays count.
//
//   audio::Audio shot{sound, fonts["game"], muzzle.XCell(), muzzle.YCell()};
//   shot.Play();
namespace zarn::audio {

struct Audio {
    DataPtr Data = nullptr;
    std::shared_ptr<const Font> F = nullptr;
    physics::Cell X = nullptr;
    physics::Cell Y = nullptr;

    // Clamped to -10000..0, -10000..10000 and 100..100000.
    Status SetVolume(std::int64_t volume);
    Status SetPan(std::int64_t pan);
    Status SetFrequency(std::int64_t hertz);

    // The current level plus the shift truncated to an integer, through the
    // setters above. A failed read of the current level is the error.
    Status ShiftVolume(double shift);
    Status ShiftPan(double shift);
    // A negative shift lowers the frequency, down to the 100 Hz floor.
    Status ShiftFrequency(double shift);
    // v becomes int(scale * (v + 10000)) - 10000: 1 keeps it, 0 silences.
    Status ScaleVolume(double scale);

    // Applies the font's shifts and looping rule and, with ears and a
    // position, the listener's volume and pan; then starts the sound from
    // the beginning. The levels stay on the sound while it plays; the next
    // play of the same sound puts its own levels back before applying its
    // own shifts, so plays never compound. Plays of one sound from several
    // tasks take turns.
    Status Play();
    // Stops the sound and rewinds it (the song of a scene that ends).
    Status Stop();
};

}  // namespace zarn::audio
