/*
 * Reserves space in rooms with placeholder doodads and with extra blocked rows below them.
 */
#include "structure/reserve.h"

#include "tile/ids.h"

namespace structure {

Tiles& addBoundaryWeights(Tiles& tiles, int dir, int length) {
    if ((dir != 1 && dir != 6) || length <= 0) return tiles;
    for (std::size_t layer = 0; layer < tiles.size(); ++layer) {
        // Only layer 0 gets blocked cells; the other layers are padded with empty cells so that
        // every layer keeps the same height.
        const int value = layer == 0 ? tile::Blocked : tile::Empty;
        for (auto& column : tiles[layer]) column.insert(column.end(), static_cast<std::size_t>(length), value);
    }
    return tiles;
}

namespace {

void askForPlaceholders(Room& room, int kind, bool upperWall) {
    const int w = width(room.Tiles[0]);
    const int h = height(room.Tiles[0]);
    // The count is seven sixths of the area, so a 6 by 4 room asks for 24 * 7 / 6 = 28 doodads.
    room.DoodadRects.push_back({{0, 0, w, h}, w * h * 7 / 6, kind, upperWall});
}

}  // namespace

Room& fillWithPlaceholders(Room& room, int kind, bool upperWall) {
    askForPlaceholders(room, kind, upperWall);
    // This assignment replaces the whole map, so earlier removals are dropped; reserveUpperWalls
    // adds a single key instead.
    room.DoodadRemove = {{kind, true}};
    return room;
}

Room& reserveUpperWalls(Room& room) {
    askForPlaceholders(room, WallPlaceholder, true);
    room.DoodadRemove[WallPlaceholder] = true;
    return room;
}

}  // namespace structure
