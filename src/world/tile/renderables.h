#pragma once

#include <map>
#include <memory>
#include <vector>

#include "zarn/render/renderable.h"

// The prepared picture of every identifier in every climate, filled once by
// InitTiles. Tiles never draw the prepared pictures themselves: each takes
// its own copy, which it moves, tints and animates on its own.
namespace tile {

// identifier -> prepared picture, at (0, 0).
using ClimateRenderables = std::map<int, std::shared_ptr<zarn::render::Modifiable>>;
// climate -> its pictures.
using RenderableTable = std::map<int, ClimateRenderables>;
// climate -> identifier -> the pictures its level cells show in place of
// the prepared one, one picked by the cell (see ParseCellRenderable).
using CellPictureTable = std::map<int, std::map<int, std::vector<std::shared_ptr<zarn::render::Modifiable>>>>;

// The table as InitTiles left it; empty before.
std::shared_ptr<const RenderableTable> TileRenderables();

// Publishes the tables; InitTiles does this once.
void SetTileRenderables(RenderableTable table, CellPictureTable byCell = {});

// A copy of the prepared picture of id in the climate (every member of a
// composite, every frame of a sequence and every state of a compound copied
// too); none when there is no such picture, and none before InitTiles.
std::shared_ptr<zarn::render::Modifiable> ParseTileRenderable(int climate, int tileId);

// The picture of id for the level cell in column x, row y when its cells
// vary (the forest's wall face): a copy of one of its cell pictures, the
// same one for the same cell every time, picked by a hash of the cell so
// that neighbours differ. None when id's cells all show the prepared
// picture.
std::shared_ptr<zarn::render::Modifiable> ParseCellRenderable(int climate, int tileId, int x, int y);

// As ParseTileRenderable, except none for the keycard encoders (27 to 30):
// their pictures belong to the encoder doodads, not to plain cells.
std::shared_ptr<zarn::render::Modifiable> ParseBasicTileRenderable(int climate, int tileId);

}  // namespace tile
