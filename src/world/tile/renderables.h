#pragma once

#include <map>
#include <memory>

#include "zarn/render/renderable.h"

// The prepared picture of every identifier in every climate, filled once by
// InitTiles. Tiles never draw the prepared pictures themselves: each takes
// its own copy, which it moves, tints and animates on its own.
namespace tile {

// identifier -> prepared picture, at (0, 0).
using ClimateRenderables = std::map<int, std::shared_ptr<zarn::render::Modifiable>>;
// climate -> its pictures.
using RenderableTable = std::map<int, ClimateRenderables>;

// The table as InitTiles left it; empty before.
std::shared_ptr<const RenderableTable> TileRenderables();

// Publishes the table; InitTiles does this once.
void SetTileRenderables(RenderableTable table);

// A copy of the prepared picture of id in the climate (every member of a
// composite, every frame of a sequence and every state of a compound copied
// too); none when there is no such picture, and none before InitTiles.
std::shared_ptr<zarn::render::Modifiable> ParseTileRenderable(int climate, int tileId);

// As ParseTileRenderable, except none for the keycard encoders (27 to 30):
// their pictures belong to the encoder doodads, not to plain cells.
std::shared_ptr<zarn::render::Modifiable> ParseBasicTileRenderable(int climate, int tileId);

}  // namespace tile
