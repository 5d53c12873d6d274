/*
 * Stamps a room's tile ids into the level at an offset. Each cell gets a copy of its tile type,
 * adds to the path weights and locks doors, and the result tells whether every cell landed in
 * bounds.
 */
#include "structure/room_copy.h"

#include <cstddef>
#include <memory>

#include "tile/door_tile.h"
#include "tile/tile_types.h"

namespace structure {

bool copyRoomTiles(Level& level, const Room& room, int rx, int ry, int climate, Grid* pathWeights,
                   const DrawnFloorFn& drawnFloor) {
    bool inBounds = true;
    const auto& types = tile::TileTypes();
    for (std::size_t layer = 0; layer < LevelLayers; ++layer) {
        const Grid& ids = room.Tiles[layer];
        for (int x = 0; x < static_cast<int>(ids.size()); ++x) {
            for (int y = 0; y < static_cast<int>(ids[x].size()); ++y) {
                const int id = ids[x][y];
                // Id 0 leaves the level cell as it was.
                if (id == 0) continue;
                const int tx = rx + x;
                const int ty = ry + y;
                // A cell outside the level makes the result false, but copying carries on with the
                // rest.
                if (!level.InBounds(tx, ty)) {
                    inBounds = false;
                    continue;
                }
                tile::TilePtr& cell = level[layer][tx][ty];
                // An id with no type leaves the level's existing tile in place, and that tile
                // still gets this id's renderable.
                if (const auto it = types.find(id); it != types.end()) {
                    cell = it->second.T->Copy();
                    // Weights add up across layers, so a cell filled in two layers gets both
                    // weights.
                    if (pathWeights != nullptr) (*pathWeights)[tx][ty] += it->second.W;
                    if (const auto door = std::dynamic_pointer_cast<tile::DoorTile>(cell)) door->LockWith(room.Lock);
                }
                if (cell) cell->AssignRenderable(climate, id);
                // Only floor cells that hold a non-nil tile are reported to drawnFloor.
                if (layer == 0 && !tile::IsNil(cell) && drawnFloor) drawnFloor(tx, ty);
            }
        }
    }
    return inBounds;
}

}  // namespace structure
