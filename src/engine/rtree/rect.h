#pragma once

#include <array>
#include <expected>
#include <iosfwd>
#include <string>

namespace rtree {

// A position in three dimensions: x, y and z, in that order.
using Point = std::array<double, 3>;

// An axis-aligned box from its minimum corner p to its maximum corner q.
struct Rect {
    Point p{};
    Point q{};

    bool operator==(const Rect&) const = default;
};

// A box edge of zero or negative length; keeps the length that was refused so
// the caller can say what it got.
class DistError {
public:
    explicit DistError(double length) : length_(length) {}

    double Length() const { return length_; }
    // "rtree: improper distance"
    std::string Message() const;

    bool operator==(const DistError&) const = default;

private:
    double length_;
};

// The box from corner p with the given lengths along x, y and z. The first
// length that is not positive is the error.
std::expected<Rect, DistError> NewRect(const Point& p, const std::array<double, 3>& lengths);

// Each axis as "[min, max]" with two decimals, joined by "x".
std::ostream& operator<<(std::ostream& os, const Rect& r);
std::ostream& operator<<(std::ostream& os, const DistError& e);

}  // namespace rtree
