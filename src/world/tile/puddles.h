#pragma once

#include <memory>

#include "tile/collision_tile.h"

// Puddles that the game lays during play. Each liquid refuses to lie on
// walls, doors and the liquids it does not mix with: water may cover fire,
// oil the sorvik chemical, fire oil, and the sorvik chemical water.
namespace tile {

// A puddle with picture r in grid cell (x, y), its box in the collision tree
// and ready to draw; none (and nothing added) when the cell refuses it.
// The result is a plain collision tile, not the transient puddle kind.
std::shared_ptr<CollisionTile> NewWaterTile(int x, int y, std::shared_ptr<zarn::render::Renderable> r);
std::shared_ptr<CollisionTile> NewOilTile(int x, int y, std::shared_ptr<zarn::render::Renderable> r);
std::shared_ptr<CollisionTile> NewFireTile(int x, int y, std::shared_ptr<zarn::render::Renderable> r);
std::shared_ptr<CollisionTile> NewSorvikTile(int x, int y, std::shared_ptr<zarn::render::Renderable> r);

}  // namespace tile
