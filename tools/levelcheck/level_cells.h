#pragma once

#include <vector>

#include "cell_areas.h"
#include "keycard_reach.h"
#include "level_data.h"

// What the cells of a dumped level are: floor or wall by their layer-0
// tile, and what the collision boxes over them do to a walker.
namespace levelcheck {

// Floor, corridor, grate or door: whatever layer 0 holds that is not a
// wall piece, as sinks, rotators and puddles lie on the floor too. (An
// empty cell, and a blocked one, which has no picture, dump as 0.)
bool IsFloor(int id);
// A wall piece (a crawlspace's included).
bool IsWall(int id);

// A box covers the cells whose middle it overlaps: a box that only grazes
// a cell's edge does not. Those of them in a level of width by height.
CellRect Covers(const Box& box, int width, int height);

// The cells that any of the boxes for which `which` holds covers.
template <class Which>
CellGrid<bool> CoveredBy(const std::vector<Box>& boxes, int width, int height, Which which) {
    std::vector<CellRect> rects;
    for (const Box& box : boxes) {
        if (which(box)) rects.push_back(Covers(box, width, height));
    }
    return Covered(rects, width, height);
}

// The cells an encoder is used from: its own, on the wall, and the three
// below it, as it hangs on the wall above the floor it is used from.
std::vector<structure::Point> EncoderCells(const Keyed& encoder);

// Walls, props that stay and standing feet; a crate is shot away, a grate
// is crawled through and the level end is a goal, not a wall.
bool Blocks(const Box& box);

// The floor cells that no blocking box covers, with the door locks and the
// encoders usable from each cell.
KeycardMap MapLevel(const LevelData& level);

}  // namespace levelcheck
