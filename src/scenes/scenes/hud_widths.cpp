/*
 * Turns a value into a bar width by rounding up, so any positive value shows at least one pixel.
 */
#include "scenes/hud_widths.h"

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {

int scaledUp(int value, int max, int width) {
    if (value <= 0) return 0;
    // For example, health 1 gives ceil(1.17) = 2, and health 150 gives 176, which is capped at
    // 117.
    const double w = std::ceil(static_cast<double>(width) * value / max);
    return std::min(width, static_cast<int>(w));
}

}  // namespace

int HealthFillWidth(int health) { return scaledUp(health, PlayerMaxHealth, HealthMaxWidth); }

int ChargeWidth(int charge) { return scaledUp(charge, PlayerMaxBattery, BatteryMaxWidth); }

}  // namespace scenes
