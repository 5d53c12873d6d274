#pragma once

#include <string>

// Where a guard looks from and shoots from, by its facing.
namespace characters {

struct GoonSight {
    // Start angle of the first cone in degrees (0 right, 90 down); the
    // second starts 45 degrees further.
    double angle;
    double firstX, firstY;
    double secondX, secondY;
};

// The cones of a guard at (x, y) facing dir. Each facing puts the two
// origins two pixels either side of the sprite's centre line x + 8; a
// facing that is none of "RT", "LT", "UP", "DN" keeps the angle given and
// looks from (x + 8, y).
GoonSight GoonSightFrom(const std::string& dir, double x, double y, double angle);

struct GoonMuzzleOffset {
    double x, y;
};

// The muzzle relative to the guard's position, by facing; (0, 0) for an
// unknown one.
GoonMuzzleOffset GoonMuzzle(const std::string& dir);

}  // namespace characters
