/*
 * Measures a level by its layer-0 columns and builds empty levels of a given size.
 */
#include "structure/level.h"

#include <memory>

#include "tile/basic_tile.h"
#include "zarn/dlog/dlog.h"

namespace structure {

int Level::Width() const { return static_cast<int>((*this)[0].size()); }

int Level::Height() const { return (*this)[0].empty() ? 0 : static_cast<int>((*this)[0][0].size()); }

bool Level::InBounds(int x, int y) const {
    if (x < 0 || x >= Width() || y < 0) return false;
    // Columns may differ in length, so y is checked against column x itself rather than against
    // Height.
    return static_cast<std::size_t>(y) < (*this)[0][static_cast<std::size_t>(x)].size();
}

Level NewLevel(int width, int height) {
    if (width < 0 || height < 0) {
        zarn::dlog::Error("A level of ", width, " x ", height, " cells was asked for; negative sides count as 0");
        if (width < 0) width = 0;
        if (height < 0) height = 0;
    }
    Level level;
    for (auto& layer : level) {
        layer.assign(static_cast<std::size_t>(width), std::vector<tile::TilePtr>(static_cast<std::size_t>(height)));
    }
    for (auto& column : level[0]) {
        // make_shared per cell gives each cell a tile of its own, so changing one leaves the
        // others untouched.
        for (auto& cell : column) cell = std::make_shared<tile::BasicTile>();
    }
    return level;
}

}  // namespace structure
