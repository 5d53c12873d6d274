#include "zarn/collision/ray.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "zarn/collision/tree.h"

namespace zarn::collision {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kProbe = 0.1;

bool Listed(std::span<const Label> labels, Label l) {
    return std::find(labels.begin(), labels.end(), l) != labels.end();
}

bool Listed(std::span<const event::CID> ids, event::CID id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Walks the ray, probing the tree at each pixel, until visit returns true.
// The point advances by adding the step, as the game's rays always have.
template <class Visit>
void Walk(double x, double y, double degrees, double length, Visit&& visit) {
    const double a = degrees * kPi / 180;
    const double dx = std::cos(a);
    const double dy = std::sin(a);
    for (double travelled = 0; travelled < length; ++travelled) {
        const rtree::Rect probe{{x, y, 0}, {x + kProbe, y + kProbe, 1}};
        if (visit(x, y, Tree().Search(probe))) return;
        x += dx;
        y += dy;
    }
}

// The first space on the ray that qualifies.
template <class Qualifies>
Point FirstOnRay(double x, double y, double degrees, double length, Qualifies&& qualifies) {
    Point found;
    Walk(x, y, degrees, length, [&](double px, double py, const std::vector<Space>& hits) {
        auto it = std::find_if(hits.begin(), hits.end(), qualifies);
        if (it == hits.end()) return false;
        found = Point(px, py, *it);
        return true;
    });
    return found;
}

}  // namespace

std::vector<Point> RayCast(double x, double y, double degrees, double length) {
    std::vector<Point> points;
    std::unordered_set<Space> reported;
    Walk(x, y, degrees, length, [&](double px, double py, const std::vector<Space>& hits) {
        for (const Space& hit : hits) {
            if (reported.insert(hit).second) points.emplace_back(px, py, hit);
        }
        return false;
    });
    return points;
}

Point RayCastSingleLabels(double x, double y, double degrees, double length, std::span<const Label> labels) {
    return FirstOnRay(x, y, degrees, length, [&](const Space& s) { return Listed(labels, s.GetLabel()); });
}

Point RayCastSingleIgnore(double x, double y, double degrees, double length, std::span<const event::CID> invalidIDS,
                          std::span<const Label> labels) {
    return FirstOnRay(x, y, degrees, length, [&](const Space& s) {
        return !Listed(labels, s.GetLabel()) && !Listed(invalidIDS, s.GetCID());
    });
}

std::vector<Point> ConeCastSingleLabels(double x, double y, double angle, double angleWidth, int rays, double length,
                                        std::span<const Label> labels) {
    std::vector<Point> points;
    // Each angle comes from the ray's index rather than a running sum, so
    // rounding can never add a ray past the last.
    for (int i = 0; i < rays; ++i) {
        const double a = angle + i * angleWidth / rays;
        Point p = RayCastSingleLabels(x, y, a, length, labels);
        if (!p.IsNil()) points.push_back(std::move(p));
    }
    return points;
}

}  // namespace zarn::collision
