#include "structure/exits.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "structure/floor_cell.h"
#include "tile/ids.h"
#include "zarn/dlog/dlog.h"

namespace structure {

namespace dlog = zarn::dlog;

namespace {

Rect exitAt(int line, int end, int size, int vertical) {
    if (vertical == 1) return {line, end - size + 1, line, end};
    return {end - size + 1, line, end, line};
}

// Whether the size entries ending at i all equal entry i.
bool evenRun(const std::vector<int>& arr, int i, int size) {
    for (int c = 0; c < size; ++c) {
        if (arr[i - c] != arr[i]) return false;
    }
    return true;
}

// Records the exit ending at i and marks it (and an equal entry after it)
// so that no later run overlaps it.
void record(std::vector<int>& arr, int i, int size, int vertical, std::vector<Rect>& exits) {
    if (i + 1 < static_cast<int>(arr.size()) && arr[i + 1] == arr[i]) arr[i + 1] = -2;
    exits.push_back(exitAt(arr[i], i, size, vertical));
    arr[i] = -2;
}

// Per row (vertical) or per column, the wall cells just outside the first
// and the last open floor, or -1; then the runs among them. Columns from 1
// on are scanned, each to the length of column 1.
std::vector<Rect> scanForExits(const Tiles& tiles, int size, bool vertical) {
    const int w = width(tiles[0]);
    if (w < 2) {
        dlog::Warn("Exits need a room of two columns at least, not", w);
        return {};
    }
    const int h = static_cast<int>(tiles[0][1].size());
    std::vector<int> first(vertical ? h : w, -1);
    std::vector<int> last(vertical ? h : w, -1);
    for (int x = 1; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (!isEmptyFloor(tiles, x, y)) continue;
            const int line = vertical ? y : x;
            const int across = vertical ? x : y;
            if (first[line] == -1) first[line] = across - 1;
            last[line] = across + 1;
        }
    }
    return exitParse(first, last, w, h, size, vertical ? 1 : 0);
}

}  // namespace

std::vector<Rect> getPossibleVerticalExits(const Tiles& tiles, int size) { return scanForExits(tiles, size, true); }

std::vector<Rect> getPossibleHorizontalExits(const Tiles& tiles, int size) { return scanForExits(tiles, size, false); }

std::vector<Rect> exitParse(std::vector<int>& firstArr, std::vector<int>& lastArr, int w, int h, int size,
                            int vertical) {
    std::vector<Rect> exits;
    const int n = std::min({vertical == 1 ? h : w, static_cast<int>(firstArr.size()), static_cast<int>(lastArr.size())});
    if (size < 1) return exits;
    exits.reserve(static_cast<std::size_t>(std::max(n, 0)));
    std::vector<int>& first = firstArr;
    std::vector<int>& last = lastArr;
    for (int i = size - 1; i < n; ++i) {
        // The row after the run must not reach further out than the run,
        // nor the row before it; a row without floor (-1) does not count.
        bool ok = true;
        if (i + 1 < n && first[i + 1] < first[i] && first[i + 1] != -1) ok = false;
        if (i > size && first[i - size] < first[i] && first[i - size] != -1) ok = false;
        if (ok) ok = evenRun(first, i, size);
        if (ok && first[i] >= 0) record(first, i, size, vertical, exits);

        // The last side tests the row after only when two more follow, and
        // fails the row before when it has no floor.
        ok = true;
        if (i + 2 < n && last[i + 1] > last[i]) ok = false;
        if (i > size && last[i - size] < last[i]) ok = false;
        if (ok && last[i] >= 0) ok = evenRun(last, i, size);
        if (ok && last[i] >= 0) record(last, i, size, vertical, exits);
    }
    dlog::Info(exits);
    return exits;
}

std::vector<Rect> shuffleExits(std::vector<Rect>& exitSet, int eNumber, zarn::rng::Source& source) {
    const int length = static_cast<int>(exitSet.size());
    eNumber = std::clamp(eNumber, 0, length);
    for (int n = length; n >= 2; --n) {
        std::swap(exitSet[n - 1], exitSet[source.Intn(n)]);
    }
    return {exitSet.begin(), exitSet.begin() + eNumber};
}

bool isExit(const std::vector<Rect>& exits, int x, int y) {
    return std::any_of(exits.begin(), exits.end(),
                       [=](const Rect& e) { return e.minX <= x && x <= e.maxX && e.minY <= y && y <= e.maxY; });
}

void surroundWithWalls(Tiles& tiles, const std::vector<Rect>& exits) {
    Grid& floor = tiles[0];
    Grid& doors = tiles[1];
    const int columns = width(doors);
    for (int x = 0; x < columns; ++x) {
        const int rows = static_cast<int>(doors[x].size());
        for (int y = 0; y < rows; ++y) {
            if (isExit(exits, x, y)) {
                // An exit cell need not lie on the border: it becomes floor
                // with its door wherever it is.
                if (!isExit(exits, x, y + 1) && !isExit(exits, x, y - 1)) {
                    doors[x][y] = tile::TallDoor;
                } else {
                    doors[x][y] = x > columns / 2 ? tile::SideDoor : tile::SideDoorMirrored;
                }
                if (inGrid(floor, x, y)) floor[x][y] = tile::Floor;
            } else if ((x == 0 || y == 0 || x == columns - 1 || y == rows - 1) && inGrid(floor, x, y)) {
                floor[x][y] = tile::Empty;
            }
        }
    }
}

}  // namespace structure
