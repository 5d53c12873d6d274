#pragma once

// The tile identifiers: the integers that room templates write into their
// grids, that level assembly copies into the level and that the tile kinds
// and per-climate image tables are keyed by. Identifiers that only name
// doodads, pickups or the undrawn cells of multi-cell doodads (56 and up)
// belong to the doodad tables, and 5 and 49 name image sheets only.
namespace tile {

// No tile: the wall pass turns such a cell next to floor into a wall.
inline constexpr int Empty = 0;
// Invisible and not collidable, but with a path weight of 100000, so that
// corridors go around it.
inline constexpr int Blocked = 1;

// Doors. A tall door has a 16 x 32 image drawn 16 pixels higher; it stands
// in exits on the top and bottom walls and in one-cell exits.
inline constexpr int TallDoor = 2;
inline constexpr int SideDoor = 3;
inline constexpr int SideDoorMirrored = 4;

// Floors: 6 and 8 to 10 count as floor; 7 shows the image of 6 without
// counting as floor, and 11 shows the crawl floor's image likewise.
inline constexpr int Floor = 6;
inline constexpr int FloorLookalike = 7;
inline constexpr int FloorVariant1 = 8;
inline constexpr int FloorVariant2 = 9;
inline constexpr int FloorVariant3 = 10;
inline constexpr int CrawlFloorImage = 11;
// A grate: the floor of crawl corridors.
inline constexpr int CrawlFloor = 12;

// Each liquid is both a puddle kind and the emitter of its stream.
inline constexpr int Water = 13;
inline constexpr int Oil = 14;
inline constexpr int Sorvik = 15;
inline constexpr int Fire = 16;

// Images of doodads, placed by the doodad code.
inline constexpr int Distiller = 18;   // 32 x 64
inline constexpr int WallScreen = 19;  // 64 x 32
inline constexpr int Flag = 20;
// A two-state compound, "inactive" and "active", shared with the terminal
// doodads.
inline constexpr int Terminal = 22;

// Keycard encoders; their doodads carry the images, the cells have none.
inline constexpr int EncoderGreen = 27;
inline constexpr int EncoderBlue = 28;
inline constexpr int EncoderYellow = 29;
inline constexpr int EncoderPurple = 30;

// Wall pieces (both bounds included), chosen by the wall code from the
// floor around each cell.
inline constexpr int FirstWall = 31;
inline constexpr int LastWall = 48;
inline constexpr int FirstCrawlWall = 50;
inline constexpr int LastCrawlWall = 53;

inline constexpr bool IsWallPiece(int id) {
    return (id >= FirstWall && id <= LastWall) || (id >= FirstCrawlWall && id <= LastCrawlWall);
}

// Ends and bends of chemical streams.
inline constexpr int Sink = 54;
inline constexpr int Rotator = 55;

}  // namespace tile
