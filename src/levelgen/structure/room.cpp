/*
 * Marks a rectangle of a room's floor as sink tiles and clips it to the grid.
 */
#include "structure/room.h"

#include "tile/ids.h"
#include "zarn/dlog/dlog.h"

namespace structure {

void Room::setToSink(int x, int y, int w, int h) {
    Grid& floor = Tiles[0];
    bool outside = false;
    for (int i = x; i < x + w; ++i) {
        for (int j = y; j < y + h; ++j) {
            // Cells off the grid are skipped instead of written, and one warning covers all of
            // them.
            if (inGrid(floor, i, j)) {
                floor[i][j] = tile::Sink;
            } else {
                outside = true;
            }
        }
    }
    if (outside) zarn::dlog::Warn("Sink cells outside the room left out:", x, y, w, h);
}

}  // namespace structure
