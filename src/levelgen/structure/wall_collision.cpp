#include "structure/wall_collision.h"

#include <cstddef>
#include <utility>

#include "class/labels.h"
#include "tile/ids.h"
#include "zarn/collision/tree.h"

namespace structure {

namespace {

// Wall cells from column `left` up to, not including, `right`, from row
// `top` down to the row being looked at.
struct Run {
    int left = 0;
    int right = 0;
    int top = 0;
};

bool isWall(const Level& level, int x, int y) {
    if (!level.InBounds(x, y)) return false;
    const auto& t = level[0][x][y];
    return !tile::IsNil(t) && tile::IsWallPiece(t->Id());
}

// The runs of wall cells of row y, left to right, each starting in row y.
std::vector<Run> rowRuns(const Level& level, int y) {
    std::vector<Run> runs;
    for (int x = 0; x < level.Width(); ++x) {
        if (!isWall(level, x, y)) continue;
        const int left = x;
        while (isWall(level, x + 1, y)) ++x;
        runs.push_back({left, x + 1, y});
    }
    return runs;
}

}  // namespace

zarn::collision::Space NewDebugSpace(double x, double y, double w, double h) {
    return zarn::collision::NewLabeledSpace(x, y, w, h, class_::LabelSolid);
}

// Built from the wall cells themselves rather than from pairs of corner
// points: a row with an odd number of corners, as jagged walls give, would
// pair a corner with one far along the row and box the floor in between.
std::vector<zarn::collision::Space> AddWallCollision(const Level& level) {
    std::vector<zarn::collision::Space> boxes;
    const auto close = [&](const Run& run, int bottom) {
        boxes.push_back(NewDebugSpace(run.left * TileWidthf64, run.top * TileHeightf64,
                                      (run.right - run.left) * TileWidthf64, (bottom - run.top) * TileHeightf64));
        zarn::collision::Add(boxes.back());
    };
    // The runs still growing downwards, left to right; both lists are
    // ordered and without overlaps, so one sweep matches them.
    std::vector<Run> open;
    for (int y = 0; y < level.Height(); ++y) {
        std::vector<Run> row = rowRuns(level, y);
        std::size_t i = 0;
        for (Run& run : row) {
            while (i < open.size() && open[i].left < run.left) close(open[i++], y);
            if (i < open.size() && open[i].left == run.left) {
                if (open[i].right == run.right) {
                    run.top = open[i].top;
                } else {
                    close(open[i], y);
                }
                ++i;
            }
        }
        while (i < open.size()) close(open[i++], y);
        open = std::move(row);
    }
    for (const Run& run : open) close(run, level.Height());
    return boxes;
}

}  // namespace structure
