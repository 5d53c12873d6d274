/*
 * BasicTile holds a renderable and an id. Each draw, delete and positioning method forwards to the
 * renderable and does nothing when it is null, which is the IsNil case.
 */
#include "tile/basic_tile.h"

#include <utility>

#include "tile/ids.h"
#include "tile/renderables.h"
#include "ui/draw.h"

namespace tile {

Tile& BasicTile::AssignRenderable(int climate, int id) {
    setRenderable(ParseBasicTileRenderable(climate, id), id);
    return *this;
}

Tile& BasicTile::AssignCellRenderable(int climate, int id, int x, int y) {
    AssignRenderable(climate, id);
    // The cell picture replaces the renderable only when ParseCellRenderable returns one. The id
    // set by AssignRenderable stays either way.
    if (auto picture = ParseCellRenderable(climate, id, x, y)) r_ = std::move(picture);
    return *this;
}

// The copy shares the same renderable object through the copied shared_ptr.
std::shared_ptr<Tile> BasicTile::Copy() const { return std::make_shared<BasicTile>(*this); }

void BasicTile::Delete() {
    if (r_) r_->UnDraw();
}

void BasicTile::Draw() {
    if (r_) ui::Draw(r_, r_->GetLayer());
}

void BasicTile::FloorDraw() {
    if (r_) ui::FloorDraw(r_, r_->GetLayer());
}

// Only these five ids count as floor. Every other id, including 0, does not.
bool BasicTile::IsFloor() const {
    switch (id_) {
        case Floor:
        case FloorVariant1:
        case FloorVariant2:
        case FloorVariant3:
        case CrawlFloor:
            return true;
        default:
            return false;
    }
}

Tile& BasicTile::SetLayer(int layer) {
    if (r_) r_->SetLayer(layer);
    return *this;
}

Tile& BasicTile::SetPos(double x, double y) {
    if (r_) r_->SetPos(x, y);
    return *this;
}

Tile& BasicTile::ShiftPos(double dx, double dy) {
    if (r_) {
        r_->ShiftX(dx);
        r_->ShiftY(dy);
    }
    return *this;
}

}  // namespace tile
