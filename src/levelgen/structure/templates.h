#pragma once

#include <map>
#include <vector>

#include "structure/grid.h"
#include "structure/point.h"
#include "structure/rect.h"
#include "structure/room.h"
#include "zarn/rng/rng.h"

// The room templates that the room catalogue builds on. Each makes its grid,
// opens the given exits with the border pass and, where it cuts the floor,
// cuts after that pass: an exit cell inside a cut loses its floor but keeps
// its door mark. Fields of a Room that a template does not name stay zero or
// empty.
namespace structure {

// A room's grid with its patrol nodes, where a whole Room is not wanted.
struct RectangleRoom {
    Tiles tiles;
    std::vector<Point> nodes;
};

// Floor inside the border and one node in the middle.
RectangleRoom defaultRectangleRoom(int w, int h, const std::vector<Rect>& exits);
// The same as a Room, patrol weight 1.
Room singlePatrolRoom(int w, int h, const std::vector<Rect>& exits);
// A full rectangle without patrol nodes, patrol weight 1.
Room baseTiledRoom(int w, int h, const std::vector<Rect>& exits);
// singlePatrolRoom with a 3 x 3 hole at the bottom middle and 2 x 2 holes
// in the top corners.
Room topOpenRoom(int w, int h, const std::vector<Rect>& exits);
// An I shape: full top and bottom bands joined by the middle third.
Room constrainedCenterRoom(int w, int h, const std::vector<Rect>& exits);
// A trapezoid size wide and size/2 + 3 high, one cell wide at the top and
// widening downward.
Room bottomWideRoom(int size, const std::vector<Rect>& exits);
// A two-column wall six cells from the right with a two-row opening in the
// middle, and a sink column to the right of it.
Room elementRoom(int w, int h, const std::vector<Rect>& exits);

// Floor grown at random, exitSizes[2] exits of two cells drawn among the
// places that fit (no other length is read), patrol nodes away from walls,
// and one to two doodads of each kind in dTypes over the whole room.
Room doodadedRandRoom(int w, int h, const std::map<int, int>& exitSizes, const std::vector<int>& dTypes,
                      zarn::rng::Source& source);

// A closet: two fixed exits on opposite walls, rarely a third; doodads of
// kind dNum fill one half and the patrols walk the other, patrol weight 30.
Room supplyCloset(int w, int h, int dNum, zarn::rng::Source& source);

}  // namespace structure
