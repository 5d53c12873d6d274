#pragma once

#include "zarn/collision/label.h"

namespace effects {

// What a character answers to the chemical streams that touch it. Every
// character meets it through the status record it embeds; the stream
// status rule finds it behind the player's body space.
class EffectConsumer {
public:
    virtual ~EffectConsumer() = default;

    // Offers one particle of the status named by the label (21 bind,
    // 22 sleep, 26 water, 27 oil, 28 fire, 29 sorvik) with the given
    // strength; true when the character took it. Any other label is never
    // taken.
    virtual bool ConsumeStatus(zarn::collision::Label status, double amount) = 0;
    // The character's position in world pixels.
    virtual double GetX() const = 0;
    virtual double GetY() const = 0;
};

}  // namespace effects
