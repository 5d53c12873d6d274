/*
 * Lays each room's chemical streams into the level: an emitter on layer 1, sinks over the end
 * cells that have floor, and rotators where an A* route toward the first end turns. The
 * path-weight grid is both written and read here. The emitter and end weights are added before the
 * route search, so the search runs over them. Direction helpers convert between cell steps and
 * 45-degree angles: posToAngle goes from a step to an angle, and angleMods goes from an angle to a
 * step.
 */
#include "structure/generators.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <vector>

#include "structure/astar.h"
#include "tile/collision_tile.h"
#include "tile/ids.h"
#include "tile/particle_tile.h"
#include "tile/rotator_tile.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace {

// Extra cost of a turn when a stream's route is searched: streams bend only
// where they must.
constexpr int kStraightFactor = 15;
// Added to the emitter cell's path weight. kEndWeight is added to the first end cell.
constexpr int kEmitterWeight = 5000;
constexpr int kEndWeight = 10;

bool inLevel(const Level& l, Point p) { return l.InBounds(p.X, p.Y); }

// No bounds check here; every caller tests inLevel first.
tile::TilePtr& cell(Level& l, int layer, Point p) {
    return l[static_cast<std::size_t>(layer)][static_cast<std::size_t>(p.X)][static_cast<std::size_t>(p.Y)];
}

// The weight grid is checked on its own size, not the level's.
void addWeight(Grid& weights, Point p, int w) {
    if (inGrid(weights, p.X, p.Y)) weights[static_cast<std::size_t>(p.X)][static_cast<std::size_t>(p.Y)] += w;
}

// Cells off the level are ignored. Any tile already on layer 1 there is replaced.
void putRotator(Level& l, Point at, Point toward, double strength) {
    if (!inLevel(l, at)) return;
    auto r = std::make_shared<tile::RotatorTile>();
    r->SetAngle(posToAngle(toward.X - at.X, toward.Y - at.Y));
    r->AssignRenderable(0, tile::Rotator);
    r->SetRotationStrength(strength);
    cell(l, 1, at) = std::move(r);
}

Point offset(Point p, int x, int y) { return {p.X + x, p.Y + y}; }

}  // namespace

// Indexed [dx + 1][dy + 1]. For (1, -1) it gives table[2][0] = 315, which matches angleMods[315 /
// 45 = 7] = (1, -1). Steps outside -1..1 give 0, the same as (0, 0).
int posToAngle(int dx, int dy) {
    static constexpr int table[3][3] = {{225, 180, 135}, {270, 0, 90}, {315, 0, 45}};
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return 0;
    return table[dx + 1][dy + 1];
}

void AddGenerators(Level& l, const Room& r, int curX, int curY, Grid& pathWeights) {
    for (const Generator& g : r.Generators) {
        const Point start = offset(g.start, curX, curY);
        if (!inLevel(l, start)) {
            zarn::dlog::Error("Stream emitter outside the level", start);
            continue;
        }
        auto emitter = std::make_shared<tile::ParticleTile>(g.angle);
        emitter->AssignRenderable(0, g.product);
        cell(l, 1, start) = std::move(emitter);
        addWeight(pathWeights, start, kEmitterWeight);

        for (const Point& e : g.end) {
            const Point end = offset(e, curX, curY);
            // Ends off the level or on an empty floor cell get no sink, and no message.
            if (!inLevel(l, end) || tile::IsNil(cell(l, 0, end))) continue;
            auto sink = std::make_shared<tile::SinkTile>();
            sink->AssignRenderable(0, tile::Sink);
            cell(l, 0, end) = std::move(sink);
        }
        // This check comes after the sink loop, so a generator with no ends still keeps its
        // emitter and emitter weight but gets no route.
        if (g.end.empty()) {
            zarn::dlog::Error("Stream without an end at", start);
            continue;
        }
        const Point end = offset(g.end.front(), curX, curY);
        addWeight(pathWeights, end, kEndWeight);

        // The angle is truncated and reduced into 0..359, then divided by 45. For example, -90
        // becomes 270, giving index 6 and step (0, -1), and 100 gives index 2 and step (0, 1).
        const int whole = static_cast<int>(g.angle) % 360;
        const Point step = angleMods[static_cast<std::size_t>(((whole + 360) % 360) / 45)];
        const Point routeStart = offset(start, step.X, step.Y);
        // Style 1 keeps its emitter, sinks and weights but gets no rotators.
        if (g.style == 1) continue;
        minimalRotations(l, routeStart, end, pathWeights, g.style == 2 ? 0.2 : 1);
    }
}

Level& minimalRotations(Level& l, Point projectedStart, Point projectedEnd, const Grid& pathWeights, double strength) {
    const std::vector<Point> path = AStarStraight(projectedStart, projectedEnd, pathWeights, kStraightFactor);
    // A cell is a corner when the cells before and after it differ in both coordinates. For (2,3),
    // (3,3), (3,4), the cell (3,3) gets a rotator facing (2,3), at angle 180.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const Point before = path[i - 1];
        const Point after = path[i + 1];
        if (before.X != after.X && before.Y != after.Y) putRotator(l, path[i], before, strength);
    }
    if (path.size() >= 3) putRotator(l, path.back(), path[path.size() - 2], strength);
    return l;
}

}  // namespace structure
