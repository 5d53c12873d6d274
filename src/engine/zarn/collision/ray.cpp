#include "zarn/collision/ray.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_set>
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

// A ray's direction, computed as Walk computes it.
struct Heading {
    double dx, dy;
};

Heading HeadingOf(double degrees) {
    const double a = degrees * kPi / 180;
    return {std::cos(a), std::sin(a)};
}

// A space a cone's probes may meet, with its box as it was when the cone
// looked.
struct ConeCandidate {
    rtree::Rect box;
    Space space;
};

// Pixels to spare around the cone and around each estimated step range: the
// running sum of a ray's steps strays from the straight line by far less.
constexpr double kMargin = 1;
// Below this step per pixel an axis is taken as standing still, where the
// running sum's rounding may outweigh the steps themselves.
constexpr double kStill = 1e-6;

// The steps (as reals) at which a probe advancing by d per step from o
// could overlap [lo, hi) on one axis, or false when none could.
bool StepRange(double o, double d, double lo, double hi, double& from, double& to) {
    if (std::abs(d) < kStill) {
        from = -std::numeric_limits<double>::infinity();
        to = std::numeric_limits<double>::infinity();
        return lo - kMargin < o + kProbe && o < hi + kMargin;
    }
    const double a = (lo - kProbe - o) / d;
    const double b = (hi - o) / d;
    from = std::min(a, b) - kMargin;
    to = std::max(a, b) + kMargin;
    return true;
}

// The probe box overlaps the space's box by a positive amount on every
// axis, as the tree decides it.
bool Meets(const rtree::Rect& box, double x, double y) {
    return box.p[0] < x + kProbe && x < box.q[0] && box.p[1] < y + kProbe && y < box.q[1] && box.p[2] < 1 &&
           0 < box.q[2];
}

// RayCastSingleLabels over the candidates alone: the same probes at the same
// points, so the same first space.
Point FirstAmong(const std::vector<ConeCandidate>& candidates, double x, double y, const Heading& h, double length) {
    struct Near {
        double from, to;
        const ConeCandidate* c;
    };
    std::vector<Near> near;
    for (const ConeCandidate& c : candidates) {
        double fx = 0, tx = 0, fy = 0, ty = 0;
        if (!StepRange(x, h.dx, c.box.p[0], c.box.q[0], fx, tx)) continue;
        if (!StepRange(y, h.dy, c.box.p[1], c.box.q[1], fy, ty)) continue;
        const double from = std::max({fx, fy, 0.0});
        const double to = std::min(tx, ty);
        if (from <= to && from < length) near.push_back({from, to, &c});
    }
    if (near.empty()) return {};
    for (double travelled = 0; travelled < length; ++travelled) {
        for (const Near& n : near) {
            if (travelled >= n.from && travelled <= n.to && Meets(n.c->box, x, y)) return Point(x, y, n.c->space);
        }
        x += h.dx;
        y += h.dy;
    }
    return {};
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
    if (rays <= 0) return points;
    // Each angle comes from the ray's index rather than a running sum, so
    // rounding can never add a ray past the last.
    std::vector<Heading> headings;
    headings.reserve(static_cast<std::size_t>(rays));
    for (int i = 0; i < rays; ++i) headings.push_back(HeadingOf(angle + i * angleWidth / rays));

    // One query for the whole cone instead of one per pixel of every ray:
    // the spaces of the labels that any probe could meet, in tree order.
    const double reach = std::max(0.0, std::ceil(length)) + kMargin;
    double minX = x, maxX = x, minY = y, maxY = y;
    for (const Heading& h : headings) {
        minX = std::min(minX, x + h.dx * reach);
        maxX = std::max(maxX, x + h.dx * reach);
        minY = std::min(minY, y + h.dy * reach);
        maxY = std::max(maxY, y + h.dy * reach);
    }
    const rtree::Rect cone{{minX - kMargin, minY - kMargin, 0}, {maxX + kMargin + kProbe, maxY + kMargin + kProbe, 1}};
    std::vector<ConeCandidate> candidates;
    Tree().Visit(cone, [&](const Index::Found& found) {
        if (OneOf(labels, found.Data().label.load())) candidates.push_back({found.Data().Bounds(), found.Keep()});
        return true;
    });
    if (candidates.empty()) return points;

    for (const Heading& h : headings) {
        Point p = FirstAmong(candidates, x, y, h, length);
        if (!p.IsNil()) points.push_back(std::move(p));
    }
    return points;
}

}  // namespace zarn::collision
