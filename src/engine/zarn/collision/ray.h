#pragma once

#include <array>
#include <concepts>
#include <span>
#include <vector>

#include "zarn/collision/label.h"
#include "zarn/collision/space.h"
#include "zarn/event/cid.h"
#include "zarn/physics/vector.h"

// Rays through the collision tree. A ray walks from its start one pixel at
// a time (0 degrees right, 90 down), probing a 0.1 x 0.1 box whose minimum
// corner is the current point: a ray of length 10 probes 10 points, the
// first at the start. Sight lines and bullets are built from these.
namespace zarn::collision {

// Where a ray met something, and what (Zone); no Zone for a miss.
struct Point : physics::Vector {
    Point() : physics::Vector(physics::NewVector(0, 0)) {}
    Point(double x, double y, Space zone) : physics::Vector(physics::NewVector(x, y)), Zone(std::move(zone)) {}

    Space Zone;

    bool IsNil() const { return !Zone; }
};

// Every space any probe meets, each once, at the probe that first met it:
// in the order met, and within one probe in tree order.
std::vector<Point> RayCast(double x, double y, double degrees, double length);

// The first space with one of the labels, at the first probe that meets
// one; a Point at (0, 0) with no Zone when none does.
Point RayCastSingleLabels(double x, double y, double degrees, double length, std::span<const Label> labels);

// The first space that is NOT of the labels and NOT owned by one of
// invalidIDS: both lists name what the ray passes through (the shooter,
// pickups, liquids).
Point RayCastSingleIgnore(double x, double y, double degrees, double length, std::span<const event::CID> invalidIDS,
                          std::span<const Label> labels);

// RayCastSingleLabels at rays evenly spread angles, angle + i * angleWidth /
// rays for i below rays, keeping the rays that met something, in angle
// order.
std::vector<Point> ConeCastSingleLabels(double x, double y, double angle, double angleWidth, int rays, double length,
                                        std::span<const Label> labels);

template <std::convertible_to<Label>... Labels>
Point RayCastSingleLabels(double x, double y, double degrees, double length, Labels... labels) {
    const std::array<Label, sizeof...(Labels)> ls{static_cast<Label>(labels)...};
    return RayCastSingleLabels(x, y, degrees, length, std::span<const Label>(ls));
}

template <std::convertible_to<Label>... Labels>
Point RayCastSingleIgnore(double x, double y, double degrees, double length, std::span<const event::CID> invalidIDS,
                          Labels... labels) {
    const std::array<Label, sizeof...(Labels)> ls{static_cast<Label>(labels)...};
    return RayCastSingleIgnore(x, y, degrees, length, invalidIDS, std::span<const Label>(ls));
}

template <std::convertible_to<Label>... Labels>
std::vector<Point> ConeCastSingleLabels(double x, double y, double angle, double angleWidth, int rays, double length,
                                        Labels... labels) {
    const std::array<Label, sizeof...(Labels)> ls{static_cast<Label>(labels)...};
    return ConeCastSingleLabels(x, y, angle, angleWidth, rays, length, std::span<const Label>(ls));
}

}  // namespace zarn::collision
