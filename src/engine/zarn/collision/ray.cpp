#include "zarn/collision/ray.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

// Every space, for walks that keep all they meet.
constexpr auto kAnySpace = [](const detail::SpaceData&) { return true; };

// Walks the ray, probing the tree at each pixel and showing visit each space
// a probe meets that keep admits, in tree order, until visit returns true.
// The point advances by adding the step, as the game's rays always have.
// The caller holds the tree's read lock (see Index::ReadTree) for the whole
// walk, so visit is held to the rules of Index::Visit.
//
// The tree is searched once per chunk of probes, over the box that covers
// them all, and each probe is tested against what that search found. A box
// that overlaps a probe overlaps the chunk's box too, and the search lists
// the spaces in tree order, so each probe meets the same spaces in the same
// order as when it searched the tree itself. Spaces keep turns away are
// dropped when the chunk is searched: a probe would pass them over anyway.
template <class Keep, class Visit>
void WalkIn(const rtree::Rtree& tree, double x, double y, double degrees, double length, Keep&& keep, Visit&& visit) {
    const double a = degrees * kPi / 180;
    const double dx = std::cos(a);
    const double dy = std::sin(a);
    // Kept from ray to ray; no visitor casts a ray of its own.
    thread_local std::vector<Candidate> candidates;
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
                        if (!keep(static_cast<const detail::SpaceData&>(*obj))) return true;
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
}

// The first space on the ray whose record qualifies, walked under a lock the
// caller holds.
template <class Qualifies>
Point FirstOnRayIn(const rtree::Rtree& tree, double x, double y, double degrees, double length, Qualifies&& qualifies) {
    Point first;
    WalkIn(tree, x, y, degrees, length, qualifies, [&](double px, double py, const Index::Found& found) {
        first = Point(px, py, found.Keep());
        return true;
    });
    return first;
}

// The same under a read lock of its own.
template <class Qualifies>
Point FirstOnRay(double x, double y, double degrees, double length, Qualifies&& qualifies) {
    Point first;
    Tree().ReadTree([&](const rtree::Rtree& tree) { first = FirstOnRayIn(tree, x, y, degrees, length, qualifies); });
    return first;
}

// A ray's direction, computed as WalkIn computes it.
struct Heading {
    double dx, dy;
};

Heading HeadingOf(double degrees) {
    const double a = degrees * kPi / 180;
    return {std::cos(a), std::sin(a)};
}

// A space of the labels that a cone's probes may meet, found by one search
// of the cone's box and read in place under the cone's read lock.
struct ConeCandidate {
    const std::shared_ptr<rtree::Spatial>* obj;
    rtree::Rect box;
};

// The most candidates a cone replays its rays over. Each ray first narrows
// the candidates to those near its line, a few nanoseconds each, where a walk
// of its own searches the tree once per chunk; a wide, long cone over a
// crowded level finds hundreds, and its rays walk the tree instead.
constexpr std::size_t kConeCandidates = 48;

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

// FirstOnRayIn over the cone's candidates alone, which hold every space of
// the labels any probe of the ray could meet, in tree order: the same probes
// at the same points, so the same first space.
Point FirstAmong(const std::vector<ConeCandidate>& candidates, double x, double y, const Heading& h, double length) {
    struct Near {
        double from, to;
        const ConeCandidate* c;
    };
    // Kept from ray to ray.
    thread_local std::vector<Near> near;
    near.clear();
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
            if (travelled >= n.from && travelled <= n.to && Meets(n.c->box, x, y))
                return Point(x, y, Index::Found(*n.c->obj).Keep());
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
    Tree().ReadTree([&](const rtree::Rtree& tree) {
        WalkIn(tree, x, y, degrees, length, kAnySpace, [&](double px, double py, const Index::Found& found) {
            const bool reported = std::any_of(points.begin(), points.end(),
                                              [&](const Point& p) { return p.Zone.Data().get() == &found.Data(); });
            if (!reported) points.emplace_back(px, py, found.Keep());
            return false;
        });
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
    const auto qualifies = [&](const detail::SpaceData& d) { return OneOf(labels, d.label.load()); };
    // Each angle comes from the ray's index rather than a running sum, so
    // rounding can never add a ray past the last.
    const auto degreesOf = [&](int i) { return angle + i * angleWidth / rays; };

    // The box every probe of the cone lies in.
    const double reach = std::max(0.0, std::ceil(length)) + kMargin;
    double minX = x, maxX = x, minY = y, maxY = y;
    for (int i = 0; i < rays; ++i) {
        const Heading h = HeadingOf(degreesOf(i));
        minX = std::min(minX, x + h.dx * reach);
        maxX = std::max(maxX, x + h.dx * reach);
        minY = std::min(minY, y + h.dy * reach);
        maxY = std::max(maxY, y + h.dy * reach);
    }
    const rtree::Rect cone{{minX - kMargin, minY - kMargin, 0}, {maxX + kMargin + kProbe, maxY + kMargin + kProbe, 1}};

    // One read lock for the whole cone. A cone whose box holds few spaces of
    // the labels searches the tree once and replays each ray over those;
    // one that holds many walks each ray through the tree as
    // RayCastSingleLabels does. Either way a ray gives the point
    // RayCastSingleLabels gives.
    thread_local std::vector<ConeCandidate> candidates;
    Tree().ReadTree([&](const rtree::Rtree& tree) {
        candidates.clear();
        const bool few = tree.Search(cone, [&](const std::shared_ptr<rtree::Spatial>& obj) {
            if (!qualifies(static_cast<const detail::SpaceData&>(*obj))) return true;
            if (candidates.size() == kConeCandidates) return false;
            candidates.push_back({&obj, obj->Bounds()});
            return true;
        });
        if (few && candidates.empty()) return;
        for (int i = 0; i < rays; ++i) {
            Point p = few ? FirstAmong(candidates, x, y, HeadingOf(degreesOf(i)), length)
                          : FirstOnRayIn(tree, x, y, degreesOf(i), length, qualifies);
            if (!p.IsNil()) points.push_back(std::move(p));
        }
    });
    return points;
}

}  // namespace zarn::collision
