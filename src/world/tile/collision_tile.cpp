/*
 * Pairs a tile's picture with a tile-sized collision box whose label comes from the virtual
 * SpaceLabel, so each subclass changes only that label. AssignRenderable makes the box at the
 * origin. SetFirstPos rebuilds the box at its first place before it enters the collision tree.
 * SetPos and ShiftPos both go through placeAt to move the picture and the box together, and Delete
 * takes both away.
 */
#include "tile/collision_tile.h"

#include "tile/renderables.h"
#include "tile/size.h"
#include "zarn/collision/tree.h"

namespace tile {

Tile& CollisionTile::AssignRenderable(int climate, int id) {
    setRenderable(ParseTileRenderable(climate, id), id);
    // The box is made anew on every assignment, replacing any earlier one, and it takes the label
    // of the kind the tile really is.
    space_ = zarn::collision::NewLabeledSpace(0, 0, TileWidthf64, TileHeightf64, SpaceLabel());
    return *this;
}

std::shared_ptr<Tile> CollisionTile::Copy() const { return std::make_shared<CollisionTile>(*this); }

void CollisionTile::Delete() {
    BasicTile::Delete();
    zarn::collision::Remove(space_);
}

Tile& CollisionTile::SetPos(double x, double y) {
    placeAt(x, y);
    return *this;
}

Tile& CollisionTile::ShiftPos(double x, double y) {
    placeAt(x, y);
    return *this;
}

void CollisionTile::placeAt(double x, double y) {
    if (IsNil()) return;
    // Shifting by the target relies on the picture still being at the origin: from (0, 0), a shift
    // by (30, 40) lands at (30, 40), where the box is placed.
    BasicTile::ShiftPos(x, y);
    if (space_) zarn::collision::UpdateSpace(x, y, TileWidthf64, TileHeightf64, space_);
}

void CollisionTile::SetFirstPos(double x, double y) {
    BasicTile::ShiftPos(x, y);
    // The box is in no tree yet, so it is made anew where it belongs rather
    // than moved under an index's lock.
    if (!space_) return;
    // A box of type 0 is remade with its label alone; any other type also keeps its CID, as a
    // door's box does.
    space_ = space_.GetType() == 0
                 ? zarn::collision::NewLabeledSpace(x, y, TileWidthf64, TileHeightf64, space_.GetLabel())
                 : zarn::collision::NewFullSpace(x, y, TileWidthf64, TileHeightf64, space_.GetLabel(), space_.GetCID());
}

std::pair<double, double> CollisionTile::GetPos() const {
    const auto r = GetR();
    if (!r) return {0, 0};
    return {r->GetX(), r->GetY()};
}

}  // namespace tile
