/*
 * Labels the cells whose path weight is under structure::VoidWeight into regions joined through
 * their four neighbours, by flood fills over an explicit stack; Joined and RegionOf then only read
 * the labels, with -1 marking cells off the floor.
 */
#include "enemy_regions.h"

#include <vector>

#include "structure/level_drawing.h"

namespace levelcheck {

EnemyRegions::EnemyRegions(const CellGrid<int>& weights) : region_(weights.Width(), weights.Height(), -1) {
    // A cell is open only while unlabelled, and it is labelled as it is pushed rather than as it
    // is popped, so each cell enters the stack at most once.
    const auto open = [&](int x, int y) {
        return region_.InBounds(x, y) && region_(x, y) < 0 && weights(x, y) < structure::VoidWeight;
    };
    int regions = 0;
    std::vector<structure::Point> todo;
    for (int x = 0; x < weights.Width(); ++x) {
        for (int y = 0; y < weights.Height(); ++y) {
            if (!open(x, y)) continue;
            const int here = regions++;
            region_(x, y) = here;
            todo.push_back({x, y});
            while (!todo.empty()) {
                const structure::Point p = todo.back();
                todo.pop_back();
                for (const structure::Point d : {structure::Point{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const structure::Point n{p.X + d.X, p.Y + d.Y};
                    if (!open(n.X, n.Y)) continue;
                    region_(n.X, n.Y) = here;
                    todo.push_back(n);
                }
            }
        }
    }
}

bool EnemyRegions::Joined(structure::Point from, structure::Point to) const {
    const int region = RegionOf(from);
    // Two cells off the floor both give -1, which would otherwise compare equal.
    return region >= 0 && region == RegionOf(to);
}

int EnemyRegions::RegionOf(structure::Point p) const { return region_.InBounds(p.X, p.Y) ? region_(p.X, p.Y) : -1; }

}  // namespace levelcheck
