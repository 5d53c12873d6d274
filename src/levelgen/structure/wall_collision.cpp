#include "structure/wall_collision.h"

#include <algorithm>

#include "class/labels.h"
#include "structure/level.h"
#include "zarn/collision/tree.h"

namespace structure {

namespace {

// One walk over the sorted points: a single box for a flagged point, one
// box from a point to the next one on its line, which may start the next
// run when it is flagged too.
template <class Line, class Along, class Flag>
void walk(std::vector<CornerPoint>& points, Line line, Along along, Flag flag, bool alongRow,
          std::vector<zarn::collision::Space>& boxes) {
    auto add = [&](double x, double y, double w, double h) {
        boxes.push_back(NewDebugSpace(x, y, w, h));
        zarn::collision::Add(boxes.back());
    };
    std::size_t i = 0;
    while (i + 1 < points.size()) {
        CornerPoint& w1 = points[i];
        CornerPoint& w2 = points[i + 1];
        const double x = w1.X * TileWidthf64;
        const double y = w1.Y * TileHeightf64;
        if (w1.*flag) {
            add(x, y, TileWidthf64, TileHeightf64);
            i += 1;
        } else if (line(w1) == line(w2)) {
            const double run = along(w2) - along(w1) + 1;
            if (alongRow) {
                add(x, y, run * TileWidthf64, TileHeightf64);
            } else {
                add(x, y, TileWidthf64, run * TileHeightf64);
            }
            if (w2.*flag) {
                w2.*flag = false;
                i += 1;
            } else {
                i += 2;
            }
        } else {
            i += 1;
        }
    }
}

}  // namespace

zarn::collision::Space NewDebugSpace(double x, double y, double w, double h) {
    return zarn::collision::NewLabeledSpace(x, y, w, h, class_::LabelSolid);
}

std::vector<zarn::collision::Space> AddWallCollision(std::vector<CornerPoint>& cornerWalls) {
    std::vector<zarn::collision::Space> boxes;
    std::ranges::stable_sort(cornerWalls, ByX{});
    std::ranges::stable_sort(cornerWalls, ByY{});
    walk(cornerWalls, [](const CornerPoint& p) { return p.Y; }, [](const CornerPoint& p) { return p.X; },
         &CornerPoint::doubleX, true, boxes);
    std::ranges::stable_sort(cornerWalls, ByX{});
    walk(cornerWalls, [](const CornerPoint& p) { return p.X; }, [](const CornerPoint& p) { return p.Y; },
         &CornerPoint::doubleY, false, boxes);
    return boxes;
}

}  // namespace structure
