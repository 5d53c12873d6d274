#include "zarn/collision/ray.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "zarn/collision/tree.h"

namespace zarn::collision {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kProbe = 0.1;

bool Listed(std::span<const event::CID> ids, event::CID id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Walks the ray, probing the tree at each pixel and showing visit each space
// a probe meets, in tree order, until visit returns true. The point advances
// by adding the step, as the game's rays always have. visit runs under the
// tree's read lock (see Index::Visit).
template <class Visit>
void Walk(double x, double y, double degrees, double length, Visit&& visit) {
    const double a = degrees * kPi / 180;
    const double dx = std::cos(a);
    const double dy = std::sin(a);
    for (double travelled = 0; travelled < length; ++travelled) {
        const rtree::Rect probe{{x, y, 0}, {x + kProbe, y + kProbe, 1}};
        bool done = false;
        Tree().Visit(probe, [&](const Index::Found& found) {
            done = visit(x, y, found);
            return !done;
        });
        if (done) return;
        x += dx;
        y += dy;
    }
}

// The first space on the ray whose record qualifies.
template <class Qualifies>
Point FirstOnRay(double x, double y, double degrees, double length, Qualifies&& qualifies) {
    Point first;
    Walk(x, y, degrees, length, [&](double px, double py, const Index::Found& found) {
        if (!qualifies(found.Data())) return false;
        first = Point(px, py, found.Keep());
        return true;
    });
    return first;
}

}  // namespace

std::vector<Point> RayCast(double x, double y, double degrees, double length) {
    std::vector<Point> points;
    // The points hold every reported space, so no address here is reused.
    std::unordered_set<const detail::SpaceData*> reported;
    Walk(x, y, degrees, length, [&](double px, double py, const Index::Found& found) {
        if (reported.insert(&found.Data()).second) points.emplace_back(px, py, found.Keep());
        return false;
    });
    return points;
}

Point RayCastSingleLabels(double x, double y, double degrees, double length, std::span<const Label> labels) {
    return FirstOnRay(x, y, degrees, length, [&](const detail::SpaceData& d) { return OneOf(labels, d.label.load()); });
}

Point RayCastSingleIgnore(double x, double y, double degrees, double length, std::span<const event::CID> invalidIDS,
                          std::span<const Label> labels) {
    return FirstOnRay(x, y, degrees, length, [&](const detail::SpaceData& d) {
        return !OneOf(labels, d.label.load()) && !Listed(invalidIDS, d.cid);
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
