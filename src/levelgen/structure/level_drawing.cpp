/*
 * Final passes over a laid-out level: one adds a penalty to floorless cells in the path weights,
 * and one positions and draws every tile.
 */
#include "structure/level_drawing.h"

#include <cstddef>

namespace structure {

void addVoidWeights(const Level& level, Grid& pathWeights) {
    for (int x = 0; x < level.Width() && x < static_cast<int>(pathWeights.size()); ++x) {
        for (int y = 0; y < static_cast<int>(level[0][x].size()) && y < static_cast<int>(pathWeights[x].size()); ++y) {
            // Only cells inside both the level and pathWeights are touched.
            if (tile::IsNil(level[0][x][y])) pathWeights[x][y] += VoidWeight;
        }
    }
}

void drawLevel(Level& level) {
    for (std::size_t layer = 0; layer < LevelLayers; ++layer) {
        for (int x = 0; x < static_cast<int>(level[layer].size()); ++x) {
            for (int y = 0; y < static_cast<int>(level[layer][x].size()); ++y) {
                const tile::TilePtr& t = level[layer][x][y];
                if (!t) continue;
                // Depth grows by one TileHeight per row and per layer. For example, a layer-1 tile
                // in row 3 and a layer-0 tile in row 4 both get 5 * TileHeight.
                t->ShiftPos(TileWidth * x, TileHeight * y).SetLayer(TileHeight * y + TileHeight * static_cast<int>(layer + 1));
                if (layer == 0) {
                    t->FloorDraw();
                } else {
                    t->Draw();
                }
            }
        }
    }
}

}  // namespace structure
