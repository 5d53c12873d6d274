/*
 * Maps a keycard number to an opaque RGBA colour with a switch.
 */
#include "effects/keycard.h"

namespace effects {

zarn::render::Color ParseKeycardColor(int lockType) {
    switch (lockType) {
        case 1:
            return {0, 255, 0, 255};
        case 2:
            return {0, 0, 255, 255};
        case 3:
            return {255, 255, 0, 255};
        case 4:
            return {255, 0, 255, 255};
        // Covers 0, negatives and anything above 4.
        default:
            return {255, 255, 255, 255};
    }
}

}  // namespace effects
