#pragma once

// The size of a level cell in pixels. A pixel position p lies in cell
// p / TileWidth (whole-number division).
namespace tile {

inline constexpr int TileWidth = 16;
inline constexpr int TileHeight = 16;
inline constexpr double TileWidthf64 = 16.0;
inline constexpr double TileHeightf64 = 16.0;

}  // namespace tile
