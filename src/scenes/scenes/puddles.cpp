/*
 * Turns TilePlace events into puddle tiles on the level's second layer. Bind captures one Puddles
 * for the level and hands each payload of the right type to Place. Place maps pixels to a cell,
 * requires floor on the first layer, and then replaces only an empty or transient tile. It does
 * this under the mutex, so two placements never race for one cell.
 */
#include "scenes/puddles.h"

#include <utility>

#include "tile/puddles.h"
#include "tile/renderables.h"
#include "zarn/event/bus.h"
#include "zarn/event/payload.h"

namespace scenes {

namespace {

// Puddles always wear the first climate's pictures.
constexpr int PuddleClimate = 0;
// A puddle lies this far below its cell's top edge in the world's depth.
constexpr int PuddleDepth = 32;

tile::TilePtr MakePuddle(int kind, int column, int row) {
    auto picture = [](int id) { return tile::ParseTileRenderable(PuddleClimate, id); };
    switch (kind) {
        case PuddleWater: return tile::NewWaterTile(column, row, picture(13));
        case PuddleOil: return tile::NewOilTile(column, row, picture(14));
        case PuddleFire: return tile::NewFireTile(column, row, picture(16));
        case PuddleSorvik: return tile::NewSorvikTile(column, row, picture(15));
        // An unknown kind makes no tile, and Place then leaves the cell alone.
        default: return nullptr;
    }
}

// PuddleClear and every kind from water to Sorvik pass; anything else is dropped before the level
// is touched.
bool KnownKind(int kind) { return kind == PuddleClear || (kind >= PuddleWater && kind <= PuddleSorvik); }

}  // namespace

Puddles::Puddles(std::shared_ptr<structure::Level> level) : level_(std::move(level)) {}

void Puddles::Place(const class_::TilePlacePayload& place) {
    const auto [kind, x, y] = place;
    if (!level_ || !KnownKind(kind)) return;
    // Integer division rounds toward zero, so a few pixels left of or above
    // the level still name its first column or row.
    const int column = x / structure::TileWidth;
    const int row = y / structure::TileHeight;
    std::lock_guard lock(mutex_);
    structure::Level& level = *level_;
    if (!level.InBounds(column, row)) return;
    const tile::TilePtr& floor = level[0][column][row];
    if (tile::IsNil(floor) || !floor->IsFloor()) return;
    // The second layer may be smaller than the first, so its bounds are checked on their own.
    if (column >= static_cast<int>(level[1].size()) || row >= static_cast<int>(level[1][column].size())) return;
    tile::TilePtr& cell = level[1][column][row];
    // A lasting tile on the second layer is never covered or cleared.
    if (cell && !cell->IsTransient()) return;
    if (kind == PuddleClear) {
        // Clearing an empty cell does nothing.
        if (cell) cell->Delete();
        return;
    }
    tile::TilePtr puddle = MakePuddle(kind, column, row);
    if (!puddle) return;
    // The new tile is made before the old one is deleted, so a kind that makes nothing keeps the
    // old puddle.
    if (cell) cell->Delete();
    cell = std::move(puddle);
    // A puddle in row 3 draws at layer 3 × TileHeight + 32, just below its cell's top edge in
    // depth.
    cell->SetLayer(row * structure::TileHeight + PuddleDepth);
    cell->Draw();
}

void Puddles::Bind(std::shared_ptr<Puddles> puddles) {
    zarn::event::GlobalBind(
        [puddles = std::move(puddles)](zarn::event::CID, const std::any& payload) {
            if (const auto* place = zarn::event::Payload<class_::TilePlacePayload>(payload)) puddles->Place(*place);
            return zarn::event::KeepBinding;
        },
        "TilePlace");
}

}  // namespace scenes
