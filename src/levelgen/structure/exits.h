#pragma once

#include <vector>

#include "structure/grid.h"
#include "structure/rect.h"
#include "zarn/rng/rng.h"

// Exits of a room: runs of wall cells beside the floor where a corridor can
// attach, and the border pass that opens them and marks their doors.
namespace structure {

// The places on the left and right walls where an exit of exactly `size`
// rows fits; the grid needs at least two columns.
std::vector<Rect> getPossibleVerticalExits(const Tiles& tiles, int size);
// The same on the top and bottom walls, `size` columns long.
std::vector<Rect> getPossibleHorizontalExits(const Tiles& tiles, int size);

// The scan behind both finders. firstArr and lastArr hold, per row (per
// column when vertical is 0), the wall cell just outside the first and the
// last floor cell, or -1 without floor; an exit is a run of `size` equal
// entries that the neighbouring entries do not reach beyond. Recorded runs
// are marked -2 in the lists, which keeps later runs apart from them.
std::vector<Rect> exitParse(std::vector<int>& firstArr, std::vector<int>& lastArr, int w, int h, int size,
                            int vertical);

// Shuffles exitSet in place and returns its first eNumber exits (all of them
// when it holds fewer).
std::vector<Rect> shuffleExits(std::vector<Rect>& exitSet, int eNumber, zarn::rng::Source& source);

// Whether some exit covers (x, y).
bool isExit(const std::vector<Rect>& exits, int x, int y);

// The border pass: exit cells become floor with a door mark in layer 1 (a
// tall door where no exit cell lies above or below, else a side door,
// mirrored in the left half); other border cells lose their floor.
void surroundWithWalls(Tiles& tiles, const std::vector<Rect>& exits);

}  // namespace structure
