/*
 * Builds room shapes in layer 0 of four empty layers. setSomeFloors fills the inner cells and
 * clears those its predicate picks; the other generators stamp and cut rectangles. The one-cell
 * border stays empty, and addFloorRectangle also keeps the last two columns and rows free.
 * setFloorsOutwards grows a room from a central rectangle with random draws; removeFloorShaped
 * draws once to pick a cross or a square cut.
 */
#include "structure/floors.h"

#include <algorithm>
#include <vector>

#include "tile/ids.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace dlog = zarn::dlog;

Tiles emptyTiles(int w, int h) {
    const Grid layer(std::max(0, w), std::vector<int>(std::max(0, h), tile::Empty));
    return {layer, layer, layer, layer};
}

Tiles setSomeFloors(int w, int h, const std::function<bool(int x, int y)>& removeFxn) {
    Tiles tiles = emptyTiles(w, h);
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            int& cell = tiles[0][x][y];
            cell = tile::Floor;
            // The border is cleared first, and the predicate can only clear, so no shape puts
            // floor on it.
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) cell = tile::Empty;
            if (removeFxn(x, y)) cell = tile::Empty;
        }
    }
    return tiles;
}

Tiles setAllFloors(int w, int h) {
    return setSomeFloors(w, h, [](int, int) { return false; });
}

Tiles winding(int w, int h) {
    return setSomeFloors(w, h, [h](int x, int y) {
        // Columns 0 and 7 of every eight lose floor from row 3 on, columns 3 and 4 up to row h -
        // 4: with h = 10, the first keep rows 1-2 and the second rows 7-8, so the floor snakes.
        const int m = x % 8;
        return ((m == 0 || m == 7) && y >= 3) || ((m == 3 || m == 4) && y < h - 3);
    });
}

Tiles verticalParallel(int w, int h) {
    return setSomeFloors(w, h, [h](int x, int y) {
        // Columns 0 and 3 of every four lose floor between rows 3 and h - 4, leaving two-wide
        // strips joined at both ends.
        const int m = x % 4;
        return (m == 0 || m == 3) && y >= 3 && y < h - 3;
    });
}

Tiles horizontalParallel(int w, int h) {
    return setSomeFloors(w, h, [w](int x, int y) {
        const int m = y % 4;
        return (m == 0 || m == 3) && x >= 3 && x < w - 3;
    });
}

Tiles approxCircle(int w, int h) {
    const int hw = w / 2;
    const int hh = h / 2;
    // The four corner tests differ on purpose (minus 1, plus 0 rounding up,
    // plus 1): they are the shape.
    return setSomeFloors(w, h, [=](int x, int y) {
        // Each clause cuts one corner triangle: with w = h = 20, top-left removes x + y < 9 and
        // bottom-left x + (20 - y) < 10.
        return (x < hw && y < hh && x + y < (w + h) / 4 - 1) ||
               (x < hw && y > hh && x + (h - y) < (w + h + 1) / 4) ||
               (x > hw && y > hh && (w - x) + (h - y) < (w + h) / 4 + 1) ||
               (x > hw && y < hh && (w - x) + y < (w + h + 1) / 4);
    });
}

Tiles setFloorsOutwards(int times, int w, int h, zarn::rng::Source& source) {
    Tiles tiles = emptyTiles(w, h);
    const int hw = w / 2;
    const int hh = h / 2;
    // Half the size on each axis, starting a quarter in: w = 20 gives columns 5-14.
    addFloorRectangle(tiles, hw - w / 4, hh - h / 4, hw, hh);
    for (int k = 0; k < times; ++k) {
        int sX = 1;
        if (w > 5) {
            dlog::Info("w/2 ", hw);
            // The w > 5 test keeps Intn's bound at 1 or more; sX then lies in 1 to hw - 2.
            sX = static_cast<int>(source.Intn(hw - 2)) + 1;
        }
        int sY = 1;
        if (h > 5) {
            dlog::Info(" h/2, ", hh);
            sY = static_cast<int>(source.Intn(hh - 2)) + 1;
        }
        const auto dx = source.Intn(2);
        const auto dy = source.Intn(2);
        // Either from the side up to the middle, or from the middle outwards.
        const int x = dx == 0 ? sX : hw;
        // With hw = 10 and sX = 4, dx = 0 gives columns 4-9 and dx = 1 gives columns 10-13.
        const int sizeX = dx == 0 ? hw - sX : sX;
        const int y = dy == 0 ? sY : hh;
        const int sizeY = dy == 0 ? hh - sY : sY;
        addFloorRectangle(tiles, x, y, sizeX, sizeY);
    }
    return tiles;
}

Tiles& addFloorRectangle(Tiles& tiles, int x, int y, int sizeX, int sizeY) {
    Grid& floor = tiles[0];
    const int w = width(floor);
    const int h = height(floor);
    // The exit finders look one cell beyond the floor, so the last two
    // columns and rows stay free.
    if (x + sizeX + 2 > w) sizeX = w - x - 2;
    if (y + sizeY + 2 > h) sizeY = h - y - 2;
    for (int i = std::max(x, 1); i < x + sizeX && i < w; ++i) {
        for (int j = std::max(y, 1); j < y + sizeY && j < h; ++j) {
            if (inGrid(floor, i, j)) floor[i][j] = tile::Floor;
        }
    }
    return tiles;
}

void removeFloorRectangle(Tiles& tiles, int x, int y, int w, int h) {
    Grid& floor = tiles[0];
    const int columns = width(floor);
    const int rows = height(floor);
    for (int i = std::max(x, 1); i < x + w && i < columns; ++i) {
        for (int j = std::max(y, 1); j < y + h && j < rows; ++j) {
            if (inGrid(floor, i, j)) floor[i][j] = tile::Empty;
        }
    }
}

void removeFloorSquare(Tiles& tiles, int x, int y, int size) { removeFloorRectangle(tiles, x, y, size, size); }

void removeFloorCross(Tiles& tiles, int x, int y, int size) {
    // Five s x s squares in a plus sign within the size x size square; size 9 gives s = 3, and
    // sizes below 3 give s = 0, which cuts nothing.
    const int s = size / 3;
    removeFloorSquare(tiles, x + s, y, s);
    removeFloorSquare(tiles, x, y + s, s);
    removeFloorSquare(tiles, x + s, y + s, s);
    removeFloorSquare(tiles, x + 2 * s, y + s, s);
    removeFloorSquare(tiles, x + s, y + 2 * s, s);
}

void removeFloorShaped(Tiles& tiles, int x, int y, int size, zarn::rng::Source& source) {
    if (source.Float64() < 0.5) {
        removeFloorCross(tiles, x, y, size);
    } else {
        removeFloorSquare(tiles, x, y, size);
    }
}

}  // namespace structure
