/*
 * Turns the corridor plan into layer-0 tiles and then drops the doors that end up over empty
 * floor. layCorridors walks the connection stage cell by cell, floors the empty cells and flags
 * walls around each corridor cell. removeDoorsOffFloor then walks layer 1 and judges each door by
 * layer 0 as it stands at that moment, so it only sees floors laid before it runs. Both functions
 * adjust the same pathWeights grid.
 */
#include "structure/level_corridors.h"

#include <memory>

#include "tile/collision_tile.h"
#include "tile/door_tile.h"
#include "tile/ids.h"
#include "tile/tile_types.h"
#include "zarn/event/entity.h"

namespace structure {

void layCorridors(Level& level, const Corridors& corridors, int climate, Grid& pathWeights, WallGrid& walls) {
    const Grid& stage = corridors.connectionStage;
    for (int x = 0; x < static_cast<int>(stage.size()); ++x) {
        for (int y = 0; y < static_cast<int>(stage[x].size()); ++y) {
            const int k = stage[x][y];
            // A stage value of 0 means no corridor. Stage cells outside the level are skipped
            // rather than indexed.
            if (k == 0 || !level.InBounds(x, y)) continue;
            tile::TilePtr& cell = level[0][x][y];
            // Only empty cells are floored, so room tiles already on layer 0 keep their look.
            // Walls are still marked around every corridor cell.
            if (tile::IsNil(cell)) {
                // k indexes pathSizes. A negative k, or one past its end, counts as wide, so the
                // cell gets plain floor instead of a grate.
                const bool oneLane = k > 0 && k < static_cast<int>(corridors.pathSizes.size()) && corridors.pathSizes[k] == 1;
                if (oneLane) {
                    cell = std::make_shared<tile::GrateTile>();
                    // pathWeights may be smaller than the level. A cell outside it still gets the
                    // grate, just without the extra weight.
                    if (x < static_cast<int>(pathWeights.size()) && y < static_cast<int>(pathWeights[x].size())) {
                        pathWeights[x][y] += GrateWeight;
                    }
                    cell->AssignRenderable(climate, tile::CrawlFloor);
                } else {
                    // A cell that IsNil treats as empty may still hold a tile object. Only a null
                    // pointer gets a new BasicTile before the floor look is assigned.
                    if (!cell) cell = std::make_shared<tile::BasicTile>();
                    cell->AssignRenderable(climate, tile::Floor);
                }
            }
            markWalls(walls, level, x, y);
        }
    }
}

void removeDoorsOffFloor(Level& level, Grid& pathWeights) {
    const auto& types = tile::TileTypes();
    for (int x = 0; x < level.Width(); ++x) {
        for (int y = 0; y < static_cast<int>(level[1][x].size()); ++y) {
            tile::TilePtr& cell = level[1][x][y];
            const auto door = std::dynamic_pointer_cast<tile::DoorTile>(cell);
            // Non-door tiles, and doors whose layer-0 cell is floored, are left alone.
            if (!door || !tile::IsNil(level[0][x][y])) continue;
            if (x < static_cast<int>(pathWeights.size()) && y < static_cast<int>(pathWeights[x].size())) {
                // The door's share is looked up by its id in the tile type table. An id missing
                // from the table leaves the weight unchanged.
                if (const auto it = types.find(door->Id()); it != types.end()) pathWeights[x][y] -= it->second.W;
            }
            // The door is deleted and its entity forgotten while `door` still holds the pointer.
            // Only after that is the cell cleared.
            door->Delete();
            zarn::event::ForgetEntity(door->GetCID());
            cell = nullptr;
        }
    }
}

}  // namespace structure
