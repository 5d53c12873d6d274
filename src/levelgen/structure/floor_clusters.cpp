/*
 * Recolours plain floor into a climate's other floor kinds. EqualFloorShares gives a default share
 * list. ClusterFloors counts the plain cells once and turns each share into a target count. It
 * then stamps square patches of each unfinished kind around cells drawn from that first list,
 * until every target is met or a round changes nothing.
 */
#include "structure/floor_clusters.h"

#include <cstddef>

#include "structure/point.h"
#include "tile/ids.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace dlog = zarn::dlog;

std::vector<double> EqualFloorShares(int climate) {
    auto kinds = validFloors.find(climate);
    if (kinds == validFloors.end()) {
        dlog::Warn("No floor kinds for climate", climate, "; using climate 0's");
        kinds = validFloors.find(0);
    }
    // Four kinds give four shares of 0.25; the fallback relies on validFloors having an entry for
    // climate 0.
    return std::vector<double>(static_cast<std::size_t>(kinds->second), 1.0 / kinds->second);
}

Level& ClusterFloors(Level& l, int climate, const std::vector<double>& proportions, zarn::rng::Source& source) {
    dlog::Info("Clustering Start");
    std::size_t n = proportions.size();
    if (n == 0) {
        dlog::Warn("No floor shares given for climate", climate, "; floors left plain");
        return l;
    }
    if (n > idMap.size()) {
        dlog::Warn("Only", idMap.size(), "floor kinds exist;", n - idMap.size(), "shares left out");
        n = idMap.size();
    }

    std::vector<Point> floorTiles;
    for (int x = 0; x < l.Width(); ++x) {
        for (int y = 0; y < static_cast<int>(l[0][x].size()); ++y) {
            const auto& t = l[0][x][y];
            if (t != nullptr && t->Id() == tile::Floor) floorTiles.push_back({x, y});
        }
    }
    std::vector<int> currentCounts(n, 0);
    std::vector<int> desiredCounts(n, 0);
    // All floor starts as kind 0, so its count is the total and each target is share x total,
    // truncated: 0.25 of 37 cells gives 9.
    currentCounts[0] = static_cast<int>(floorTiles.size());
    for (std::size_t k = 0; k < n; ++k) desiredCounts[k] = static_cast<int>(proportions[k] * currentCounts[0]);

    bool recoloured = !floorTiles.empty();
    while (recoloured) {
        recoloured = false;
        // Kind 0 gets no patches; it only shrinks as the others grow.
        for (std::size_t i = 1; i < n; ++i) {
            if (currentCounts[i] >= desiredCounts[i]) continue;
            const int id = idMap.at(static_cast<int>(i));
            const int w = floorClusterDistance->Poll(source);
            // Centres come from the list taken before recolouring, so a centre may already be
            // another kind; only cells whose Id() is plain floor are recoloured.
            const Point p = floorTiles[static_cast<std::size_t>(source.Intn(static_cast<std::int64_t>(floorTiles.size())))];
            // The square spans p - w to p + w - 1 on each axis: w = 2 covers offsets -2 to 1.
            for (int x = p.X - w; x < p.X + w; ++x) {
                for (int y = p.Y - w; y < p.Y + w; ++y) {
                    if (!l.InBounds(x, y)) continue;
                    const auto& t = l[0][x][y];
                    if (tile::IsNil(t) || t->Id() != tile::Floor) continue;
                    t->AssignRenderable(climate, id);
                    ++currentCounts[i];
                    --currentCounts[0];
                    // A patch is stamped whole, so a kind can pass its target; a round with no
                    // recolour ends the loop even with targets unmet.
                    recoloured = true;
                }
            }
        }
    }
    dlog::Info("Clustering End");
    return l;
}

}  // namespace structure
