#pragma once

#include <memory>
#include <string>
#include <vector>

#include "effects/effects_fixture.h"
#include "structure/level.h"
#include "structure/overlay.h"
#include "tile/basic_tile.h"
#include "tile/ids.h"
#include "zarn/render/rgba.h"
#include "zarn/render/sprite.h"

namespace structure::testing {

// A layer 0 from rows of characters: 'F' a floor cell, 'W' a wall piece,
// '.' an empty cell. Tiles carry a blank picture, which is all the overlay
// asks of them.
inline TileLayer LayerFromRows(const std::vector<std::string>& rows) {
    TileLayer layer(rows.empty() ? 0 : rows[0].size(), std::vector<tile::TilePtr>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            if (c == '.') {
                layer[x][y] = std::make_shared<tile::BasicTile>();
                continue;
            }
            auto picture = zarn::render::NewSprite(0, 0, zarn::render::RGBA(16, 16));
            layer[x][y] = std::make_shared<tile::BasicTile>(picture, c == 'F' ? tile::Floor : tile::FirstWall);
        }
    }
    return layer;
}

// The pixels of a world rectangle as the overlay draws them: '.' for
// nothing, 'B' blue, 'R' red, 'M' red and blue, 'K' near black, 'S' the
// sorvik chemical, '?' anything else.
inline std::string DrawnRows(Overlay& overlay, int x0, int y0, int w, int h) {
    zarn::render::RGBA buffer(overlay.W, overlay.H);
    overlay.Draw(buffer);
    std::string out;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const auto c = buffer.At(x, y);
            char ch = '?';
            if (c.a == 0) ch = '.';
            else if (c.r == 0 && c.g == 0 && c.b > 0) ch = 'B';
            else if (c.r > 0 && c.g == 0 && c.b == 0 && c.r > 1) ch = 'R';
            else if (c.r > 1 && c.g == 0 && c.b > 1) ch = 'M';
            else if (c.r <= 1 && c.g <= 1 && c.b <= 1) ch = 'K';
            else if (c.r == 0 && c.g > 0) ch = 'S';
            out += ch;
        }
        out += '\n';
    }
    return out;
}

// A test on the effects fixture (bus, entities, collision tree, draw stack)
// with the overlay built over a layer.
class OverlayTest : public effects::testing::EffectsTest {
protected:
    std::shared_ptr<Overlay> Make(const std::vector<std::string>& rows) {
        auto layer = LayerFromRows(rows);
        auto overlay = NewOverlay(static_cast<int>(layer.size()), static_cast<int>(rows.size()));
        overlay->AssignActive(layer);
        return overlay;
    }
};

}  // namespace structure::testing
