#pragma once

#include <cstdint>
#include <iosfwd>

namespace structure {

// A rectangle of cells. As an exit it covers minX <= x <= maxX and
// minY <= y <= maxY, both bounds included; as the area of a doodad
// rectangle its maximum bounds are exclusive.
struct Rect {
    std::int32_t minX = 0;
    std::int32_t minY = 0;
    std::int32_t maxX = 0;
    std::int32_t maxY = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// "{minX minY maxX maxY}", as log lines show a rectangle.
std::ostream& operator<<(std::ostream& out, const Rect& r);

}  // namespace structure
