/*
 * Builds the corridor searches between paired exits of a generated level, up to maxPairs pairs.
 * Corridors are laid once first, so each pair's weights can be built from their stage and path
 * sizes. A plain search over those weights gives the first lane. When that lane is found, a second
 * search follows on a copy of the weights made 100 dearer along the lane, one cell in from each
 * end, with one more turn penalty. Its previousLane makes Filter return stayClose.
 */
#include "structure/corridor_searches.h"

#include <utility>

#include "structure/plain_search.h"
#include "structure/connection_graph.h"
#include "structure/corridors.h"

namespace structure::testing {

// An empty previousLane gets no filter, since stayClose with an empty lane accepts no cell.
validPosFn CorridorSearch::Filter() const {
    if (previousLane.empty()) return nullptr;
    return stayClose;
}

std::vector<CorridorSearch> CorridorSearches(const GeneratedLevel& made, int climate, int maxPairs) {
    const Level& level = *made.level;
    const Corridors laid = ConnectRooms(level, climate, made.rooms);
    const std::vector<exitNode> exits = findConnectionGraph(made.rooms);
    const int straightness = climate == 1 ? 1 : 5;
    PlainSearch plain;
    std::vector<CorridorSearch> searches;
    int pairs = 0;
    for (std::size_t i = 0; i < exits.size() && pairs < maxPairs; ++i) {
        const int p = exits[i].partner;
        // A partner of -1, or one at or below i, is skipped, so each mutual pair is counted once,
        // from its lower index.
        if (p <= static_cast<int>(i)) continue;
        ++pairs;
        const exitNode& from = exits[i];
        const exitNode& to = exits[static_cast<std::size_t>(p)];
        const int lanes = getImportance(from, to);
        auto weights = std::make_shared<Grid>(basicWeights(level, laid.connectionStage, climate, lanes, laid.pathSizes));
        const Point start{from.X, from.Y};
        // The goal is the far corner of the partner's exit: a 1 x 3 exit at (20, 5) gives (20, 7).
        const Point goal{to.X + static_cast<int>(to.dim[0]) - 1, to.Y + static_cast<int>(to.dim[1]) - 1};
        const CorridorSearch& first = searches.emplace_back(CorridorSearch{weights, start, goal, straightness - 1, {}});
        std::vector<Point> lane = plain.Search(start, goal, *weights, first.straightFactor, nullptr, {});
        if (lane.empty()) continue;
        auto dearer = std::make_shared<Grid>(*weights);
        for (const Point& c : lane) (*dearer)[c.X][c.Y] += 100;
        searches.push_back(CorridorSearch{std::move(dearer), {start.X + 1, start.Y + 1}, {goal.X - 1, goal.Y - 1},
                                          straightness, std::move(lane)});
    }
    return searches;
}

}  // namespace structure::testing
