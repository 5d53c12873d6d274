#include "structure/level_corridors.h"

#include <memory>

#include "tile/collision_tile.h"
#include "tile/ids.h"

namespace structure {

void layCorridors(Level& level, const Corridors& corridors, int climate, Grid& pathWeights, WallGrid& walls) {
    const Grid& stage = corridors.connectionStage;
    for (int x = 0; x < static_cast<int>(stage.size()); ++x) {
        for (int y = 0; y < static_cast<int>(stage[x].size()); ++y) {
            const int k = stage[x][y];
            if (k == 0 || !level.InBounds(x, y)) continue;
            tile::TilePtr& cell = level[0][x][y];
            if (tile::IsNil(cell)) {
                const bool oneLane = k > 0 && k < static_cast<int>(corridors.pathSizes.size()) && corridors.pathSizes[k] == 1;
                if (oneLane) {
                    cell = std::make_shared<tile::GrateTile>();
                    if (x < static_cast<int>(pathWeights.size()) && y < static_cast<int>(pathWeights[x].size())) {
                        pathWeights[x][y] += GrateWeight;
                    }
                    cell->AssignRenderable(climate, tile::CrawlFloor);
                } else {
                    if (!cell) cell = std::make_shared<tile::BasicTile>();
                    cell->AssignRenderable(climate, tile::Floor);
                }
            }
            markWalls(walls, level, x, y);
        }
    }
}

}  // namespace structure
