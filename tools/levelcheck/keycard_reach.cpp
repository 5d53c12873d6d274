#include "keycard_reach.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace levelcheck {

KeycardMap::KeycardMap(int w, int h) : width(w), height(h), walkable(w, h), lock(w, h, -1), encoders(w, h) {}

CellGrid<bool> Reach(const KeycardMap& map, structure::Point start, int keycard) {
    CellGrid<bool> reached(map.width, map.height);
    if (!map.InBounds(start.X, start.Y) || !map.walkable(start.X, start.Y)) return reached;

    // Only the keycards that can be held matter: the first and those of
    // the encoders; a state holds the index of one among them.
    std::uint8_t set = 0;
    for (int x = 0; x < map.width; ++x) {
        for (int y = 0; y < map.height; ++y) set |= map.encoders(x, y);
    }
    std::vector<int> keycards{keycard};
    std::array<std::size_t, 8> indexOf{};
    for (int k = 0; k < 8; ++k) {
        if ((set >> k & 1) == 0) continue;
        const auto found = std::ranges::find(keycards, k);
        indexOf[k] = static_cast<std::size_t>(found - keycards.begin());
        if (found == keycards.end()) keycards.push_back(k);
    }
    const auto h = static_cast<std::size_t>(map.height);
    const auto at = [h](int x, int y) { return static_cast<std::size_t>(x) * h + static_cast<std::size_t>(y); };

    // Per cell, the keycards (by index: at most the first and eight of the
    // encoders') held when entering it lets one in, and those held there so
    // far. The order the states are taken in does not change where they
    // reach.
    std::vector<std::uint16_t> entered(static_cast<std::size_t>(map.width) * h);
    std::vector<std::uint16_t> seen(entered.size());
    for (int x = 0; x < map.width; ++x) {
        for (int y = 0; y < map.height; ++y) {
            if (!map.walkable(x, y)) continue;
            const int lock = map.lock(x, y);
            for (std::size_t i = 0; i < keycards.size(); ++i) {
                if (lock <= 0 || lock == keycards[i]) entered[at(x, y)] = static_cast<std::uint16_t>(entered[at(x, y)] | 1 << i);
            }
        }
    }
    struct State {
        int x;
        int y;
        std::size_t held;
    };
    std::vector<State> open;
    const auto visit = [&](int x, int y, std::size_t held) {
        auto& here = seen[at(x, y)];
        if ((here >> held & 1) != 0) return;
        here = static_cast<std::uint16_t>(here | 1 << held);
        open.push_back({x, y, held});
    };
    visit(start.X, start.Y, 0);
    while (!open.empty()) {
        const State s = open.back();
        open.pop_back();
        if (const std::uint8_t set = map.encoders(s.x, s.y); set != 0) {
            for (int k = 0; k < 8; ++k) {
                if ((set >> k & 1) != 0) visit(s.x, s.y, indexOf[k]);
            }
        }
        constexpr int dx[4] = {1, -1, 0, 0};
        constexpr int dy[4] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            const int nx = s.x + dx[d];
            const int ny = s.y + dy[d];
            if (map.InBounds(nx, ny) && (entered[at(nx, ny)] >> s.held & 1) != 0) visit(nx, ny, s.held);
        }
    }
    for (int x = 0; x < map.width; ++x) {
        for (int y = 0; y < map.height; ++y) reached(x, y) = seen[at(x, y)] != 0;
    }
    return reached;
}

}  // namespace levelcheck
