#include "zarn/collision/ray.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "zarn/collision/tree.h"

namespace zarn::collision {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kProbe = 0.1;

bool Listed(std::span<const event::CID> ids, event::CID id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The probes of a ray whose candidates one tree search gathers. Longer
// chunks search the tree less often but give each probe more candidates to
// test; a chunk of 16 pixels spans about one wall tile.
constexpr int kChunk = 16;

// A space a chunk's search found, with its box in x and y; in z every probe
// spans what the chunk's search did, so candidates pass it already.
struct Candidate {
    const std::shared_ptr<rtree::Spatial>* obj;
    double x0, y0, x1, y1;
};

// Walks the ray, probing the tree at each pixel and showing visit each space
// a probe meets, in tree order, until visit returns true. The point advances
// by adding the step, as the game's rays always have. visit runs under the
// tree's read lock (see Index::Visit), taken once for the whole ray.
//
// The tree is searched once per chunk of probes, over the box that covers
// them all, and each probe is tested against what that search found. A box
// that overlaps a probe overlaps the chunk's box too, and the search lists
// the spaces in tree order, so each probe meets the same spaces in the same
// order as when it searched the tree itself.
template <class Visit>
void Walk(double x, double y, double degrees, double length, Visit&& visit) {
    const double a = degrees * kPi / 180;
    const double dx = std::cos(a);
    const double dy = std::sin(a);
    // Kept from ray to ray; no visitor casts a ray of its own.
    thread_local std::vector<Candidate> candidates;
    Tree().ReadTree([&](const rtree::Rtree& tree) {
        double travelled = 0;
        while (travelled < length) {
            double px[kChunk];
            double py[kChunk];
            int n = 0;
            double loX = x, hiX = x, loY = y, hiY = y;
            for (; n < kChunk && travelled < length; ++n, ++travelled) {
                px[n] = x;
                py[n] = y;
                loX = std::min(loX, x);
                hiX = std::max(hiX, x);
                loY = std::min(loY, y);
                hiY = std::max(hiY, y);
                x += dx;
                y += dy;
            }
            candidates.clear();
            tree.Search(rtree::Rect{{loX, loY, 0}, {hiX + kProbe, hiY + kProbe, 1}},
                        [&](const std::shared_ptr<rtree::Spatial>& obj) {
                            const rtree::Rect& box = obj->Bounds();
                            candidates.push_back({&obj, box.p[0], box.p[1], box.q[0], box.q[1]});
                            return true;
                        });
            if (candidates.empty()) continue;
            for (int i = 0; i < n; ++i) {
                // The tree's own test: positive overlap, ordered compares.
                const double qx1 = px[i] + kProbe;
                const double qy1 = py[i] + kProbe;
                for (const Candidate& c : candidates) {
                    if (!(c.x0 < qx1 && px[i] < c.x1 && c.y0 < qy1 && py[i] < c.y1)) continue;
                    if (visit(px[i], py[i], Index::Found(*c.obj))) return;
                }
            }
        }
    });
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
    // A ray meets a handful of spaces, so looking through those it reported
    // costs less than a set of them.
    Walk(x, y, degrees, length, [&](double px, double py, const Index::Found& found) {
        const bool reported = std::any_of(points.begin(), points.end(),
                                          [&](const Point& p) { return p.Zone.Data().get() == &found.Data(); });
        if (!reported) points.emplace_back(px, py, found.Keep());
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
