/*
 * Maps a facing string to the guard's two sight-cone origins with their start angle, and to its
 * muzzle offset. An unknown facing keeps the angle given and falls back to the sprite's centre
 * line.
 */
#include "characters/goon_aim.h"

namespace characters {

GoonSight GoonSightFrom(const std::string& dir, double x, double y, double angle) {
    const double cx = x + 8;
    // A guard at (100, 50) facing right looks from (110, 48) and (110, 52), with cones starting at
    // 315 and 360 degrees.
    if (dir == "RT") return {315, cx + 2, y - 2, cx + 2, y + 2};
    if (dir == "DN") return {45, cx - 2, y + 2, cx + 2, y + 2};
    if (dir == "LT") return {135, cx - 2, y - 2, cx - 2, y + 2};
    if (dir == "UP") return {225, cx - 2, y - 2, cx + 2, y - 2};
    return {angle, cx, y, cx, y};
}

GoonMuzzleOffset GoonMuzzle(const std::string& dir) {
    if (dir == "DN") return {8, 8};
    if (dir == "RT") return {16, 0};
    if (dir == "UP") return {8, -8};
    return {0, 0};
}

}  // namespace characters
