#pragma once

#include <functional>

#include "structure/grid.h"
#include "zarn/rng/rng.h"

// Room grids and the shapes of their floors. Every shaper keeps the border
// free of floor, so that the wall pass has room for walls around it.
//
//   Tiles t = structure::winding(20, 12);
//   structure::removeFloorSquare(t, 4, 4, 3);
namespace structure {

// Four layers of w columns of h zeros.
Tiles emptyTiles(int w, int h);

// Floor everywhere except on the border and where removeFxn(x, y) answers
// true; layers 1 to 3 empty.
Tiles setSomeFloors(int w, int h, const std::function<bool(int x, int y)>& removeFxn);

// Floor inside the border.
Tiles setAllFloors(int w, int h);
// A serpentine: wall column pairs 3-4, 11-12, ... hang from the top and
// pairs 7-8, 15-16, ... stand from the bottom.
Tiles winding(int w, int h);
// Double walls every four columns, with three free rows at both ends.
Tiles verticalParallel(int w, int h);
// Double walls every four rows, with three free columns at both ends.
Tiles horizontalParallel(int w, int h);
// Corners cut on diagonals; the middle column and row stay whole.
Tiles approxCircle(int w, int h);

// Floor grown at random from a central block by `times` rectangles.
Tiles setFloorsOutwards(int times, int w, int h, zarn::rng::Source& source);

// Writes floor into layer 0 over sizeX x sizeY cells from (x, y), clamped so
// that column and row 0 and the last two columns and rows stay free. Changes
// tiles and returns it.
Tiles& addFloorRectangle(Tiles& tiles, int x, int y, int sizeX, int sizeY);

// The removers clear layer 0 over the cells they name, never in column or
// row 0 and never outside the grid.
void removeFloorRectangle(Tiles& tiles, int x, int y, int w, int h);
void removeFloorSquare(Tiles& tiles, int x, int y, int size);
// A plus sign of five squares of side size/3 in a size x size box.
void removeFloorCross(Tiles& tiles, int x, int y, int size);
// The cross or the square, with even odds.
void removeFloorShaped(Tiles& tiles, int x, int y, int size, zarn::rng::Source& source);

}  // namespace structure
