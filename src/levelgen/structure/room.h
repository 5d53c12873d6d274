#pragma once

#include <map>
#include <vector>

#include "structure/grid.h"
#include "structure/point.h"
#include "structure/rect.h"

namespace structure {

// An area of a room to fill with doodads: the rectangle (maximum bounds
// exclusive), how many doodads are wanted, their kind (an index of the
// doodad descriptions: 0 crate, 1 second crate, 2 distiller, 3 terminal,
// 4 wall screen, 5 flag, 6 health pickup, 12 ammunition pickup) and whether
// they hang on the wall above the cells.
struct DoodadRectangle : Rect {
    int count = 0;
    int doodadType = 0;
    bool upperWall = false;

    friend bool operator==(const DoodadRectangle&, const DoodadRectangle&) = default;
};

// A chemical emitter of a room: the emitter tile (13 water, 14 oil,
// 15 sorvik, 16 fire), how the stream's bends are made, the stream's angle
// in degrees (0 right, 90 down), the emitter cell and where the stream runs.
struct Generator {
    int product = 0;
    int style = 0;
    double angle = 0;
    Point start;
    std::vector<Point> end;

    friend bool operator==(const Generator&, const Generator&) = default;
};

// One room as its template makes it, in its own cells from its top-left
// corner. A room owns everything in it; nothing is shared with another room.
struct Room {
    structure::Tiles Tiles;
    // Where corridors attach and doors stand (both bounds included).
    std::vector<Rect> Exit;
    // Patrol nodes, in the room's cells.
    std::vector<Point> PathNodes;
    // The room's share when rooms are drawn for enemy patrols.
    int PatrolWeight = 0;
    bool Fake = false;
    // The player starts at this room's first patrol node.
    bool LevelStart = false;
    bool LevelEnd = false;
    // The top-left cell in the level, set when rooms are spread apart.
    int X = 0;
    int Y = 0;
    std::vector<DoodadRectangle> DoodadRects;
    // Doodad kinds taken out of this room's area again once the corridors
    // are laid.
    std::map<int, bool> DoodadRemove;
    // Spots by kind, gathered level-wide: 0 keycard encoders on a wall,
    // 2 health pickups, 3 required items, 4 optional items.
    std::map<int, std::vector<Point>> DoodadPoints;
    // The keycard that opens the room's doors: 0 none, 1 to 4 the colours.
    int Lock = 0;
    std::vector<Generator> Generators;

    // Writes sinks into layer 0 over x .. x+w-1 and y .. y+h-1. Cells outside
    // the grid are left out with a warning.
    void setToSink(int x, int y, int w, int h);

    friend bool operator==(const Room&, const Room&) = default;
};

}  // namespace structure
