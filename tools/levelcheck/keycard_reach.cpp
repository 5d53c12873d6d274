#include "keycard_reach.h"

#include <algorithm>
#include <cstddef>
#include <deque>

namespace levelcheck {

namespace {

struct State {
    int x = 0;
    int y = 0;
    // Index into the keycards in play, not the keycard itself.
    std::size_t held = 0;
};

}  // namespace

KeycardMap::KeycardMap(int w, int h)
    : width(w),
      height(h),
      walkable(static_cast<std::size_t>(w), std::vector<bool>(static_cast<std::size_t>(h))),
      lock(static_cast<std::size_t>(w), std::vector<int>(static_cast<std::size_t>(h), -1)),
      encoders(static_cast<std::size_t>(w), std::vector<std::vector<int>>(static_cast<std::size_t>(h))) {}

CellGrid<bool> Reach(const KeycardMap& map, structure::Point start, int keycard) {
    CellGrid<bool> reached(static_cast<std::size_t>(map.width), std::vector<bool>(static_cast<std::size_t>(map.height)));
    if (!map.InBounds(start.X, start.Y) || !map.walkable[start.X][start.Y]) return reached;

    // Only the keycards that can be held matter: the first and those of
    // the encoders.
    std::vector<int> keycards{keycard};
    for (const auto& column : map.encoders) {
        for (const auto& cell : column) {
            for (const int k : cell) {
                if (std::ranges::find(keycards, k) == keycards.end()) keycards.push_back(k);
            }
        }
    }
    const auto indexOf = [&](int k) {
        return static_cast<std::size_t>(std::ranges::find(keycards, k) - keycards.begin());
    };
    const std::size_t kinds = keycards.size();
    std::vector<bool> seen(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height) * kinds);
    const auto mark = [&](const State& s) {
        const std::size_t at = (static_cast<std::size_t>(s.x) * static_cast<std::size_t>(map.height) +
                                static_cast<std::size_t>(s.y)) * kinds + s.held;
        if (seen[at]) return false;
        seen[at] = true;
        reached[s.x][s.y] = true;
        return true;
    };

    std::deque<State> open;
    const State first{start.X, start.Y, 0};
    mark(first);
    open.push_back(first);
    while (!open.empty()) {
        const State s = open.front();
        open.pop_front();
        for (const int k : map.encoders[s.x][s.y]) {
            const State set{s.x, s.y, indexOf(k)};
            if (mark(set)) open.push_back(set);
        }
        constexpr int dx[4] = {1, -1, 0, 0};
        constexpr int dy[4] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            const State n{s.x + dx[d], s.y + dy[d], s.held};
            if (!map.InBounds(n.x, n.y) || !map.walkable[n.x][n.y]) continue;
            const int lock = map.lock[n.x][n.y];
            if (lock > 0 && lock != keycards[s.held]) continue;
            if (mark(n)) open.push_back(n);
        }
    }
    return reached;
}

}  // namespace levelcheck
