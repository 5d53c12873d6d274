/*
 * Copies and sets up rotator tiles; AssignRenderable registers the rotator before it builds the
 * full-cell box, because the box carries the registered identifier.
 */
#include "tile/rotator_tile.h"

#include "tile/renderables.h"
#include "tile/size.h"

namespace tile {

// Atomics cannot be copied, so angle and strength are loaded and rebuilt from their plain values.
RotatorTile::RotatorTile(const RotatorTile& other)
    : Entity(other),
      CollisionTile(other),
      Rotator(other),
      angle_(other.angle_.load()),
      rotationStrength_(other.rotationStrength_.load()) {}

std::shared_ptr<Tile> RotatorTile::Copy() const { return std::make_shared<RotatorTile>(*this); }

zarn::event::CID RotatorTile::Init() { return Register(); }

Tile& RotatorTile::AssignRenderable(int climate, int id) {
    setRenderable(ParseTileRenderable(climate, id), id);
    // Must run before setSpace, which needs the identifier that Register returns.
    const auto cid = Init();
    rotationStrength_.store(1);
    setSpace(zarn::collision::NewFullSpace(0, 0, TileWidthf64, TileHeightf64, class_::LabelRotator, cid));
    return *this;
}

}  // namespace tile
