/*
 * Builds the puddles laid during play through one shared placement step: each public maker passes
 * its own liquid label and the five labels it refuses to lie on to Place. Place makes a cell-sized
 * labelled box, moves it to the cell, tests it against the collision tree and only then adds it.
 */
#include "tile/puddles.h"

#include <array>
#include <utility>

#include "tile/size.h"
#include "zarn/collision/tree.h"

namespace tile {

namespace {

using zarn::collision::Label;
using Refusals = std::array<Label, 5>;

// The box is built at (0, 0) with the size of one cell, and SetFirstPos then moves it to the
// cell's pixel corner, so cell (3, 2) lands at (48, 32).
std::shared_ptr<CollisionTile> Place(int x, int y, std::shared_ptr<zarn::render::Renderable> r, Label liquid,
                                     const Refusals& refusedOn) {
    auto puddle = std::make_shared<CollisionTile>(
        std::move(r), 0, zarn::collision::NewLabeledSpace(0, 0, TileWidthf64, TileHeightf64, liquid));
    puddle->SetFirstPos(x * TileWidthf64, y * TileHeightf64);
    // The test runs before Add, so a refused puddle leaves nothing in the tree.
    if (zarn::collision::HitLabel(puddle->GetSpace(), refusedOn)) return nullptr;
    zarn::collision::Add(puddle->GetSpace());
    return puddle;
}

}  // namespace

std::shared_ptr<CollisionTile> NewWaterTile(int x, int y, std::shared_ptr<zarn::render::Renderable> r) {
    using namespace class_;
    // Water refuses its own label, so a second water puddle in a cell that already has one is
    // refused; fire is not in the list, so water may lie on fire.
    return Place(x, y, std::move(r), LabelWater, {LabelWater, LabelOil, LabelSorvik, LabelSolid, LabelDoor});
}

std::shared_ptr<CollisionTile> NewOilTile(int x, int y, std::shared_ptr<zarn::render::Renderable> r) {
    using namespace class_;
    return Place(x, y, std::move(r), LabelOil, {LabelWater, LabelOil, LabelFire, LabelSolid, LabelDoor});
}

std::shared_ptr<CollisionTile> NewFireTile(int x, int y, std::shared_ptr<zarn::render::Renderable> r) {
    using namespace class_;
    return Place(x, y, std::move(r), LabelFire, {LabelWater, LabelSorvik, LabelFire, LabelSolid, LabelDoor});
}

std::shared_ptr<CollisionTile> NewSorvikTile(int x, int y, std::shared_ptr<zarn::render::Renderable> r) {
    using namespace class_;
    return Place(x, y, std::move(r), LabelSorvik, {LabelOil, LabelSorvik, LabelFire, LabelSolid, LabelDoor});
}

}  // namespace tile
