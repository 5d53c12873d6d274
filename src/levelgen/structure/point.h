#pragma once

#include <compare>
#include <iosfwd>

namespace structure {

// A cell of a level or a room: X is the column and Y the row, counted from
// the top-left. Pixels are cells times the tile size, 16.
struct Point {
    int X = 0;
    int Y = 0;

    friend bool operator==(const Point&, const Point&) = default;
    // Column first, then row, so that points can key ordered maps.
    friend auto operator<=>(const Point&, const Point&) = default;
};

// "{X Y}", as log lines show a point.
std::ostream& operator<<(std::ostream& out, const Point& p);

}  // namespace structure
