#include "tile/renderables.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "tile/ids.h"

namespace tile {

namespace {
struct Tables {
    RenderableTable pictures;
    CellPictureTable byCell;
};

// Read by level generation and by the game's tasks while the level-select
// scene may still be publishing it.
std::atomic<std::shared_ptr<const Tables>>& Published() {
    static std::atomic<std::shared_ptr<const Tables>> tables{std::make_shared<const Tables>()};
    return tables;
}

// Which of count (at least 1) pictures the cell (x, y) shows: a 32-bit
// integer mix of both coordinates, so that cells next to each other in
// either direction land far apart.
std::size_t CellPick(int x, int y, std::size_t count) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h % count;
}

}  // namespace

std::shared_ptr<const RenderableTable> TileRenderables() {
    auto tables = Published().load();
    return {tables, &tables->pictures};
}

void SetTileRenderables(RenderableTable table, CellPictureTable byCell) {
    Published().store(std::make_shared<const Tables>(Tables{std::move(table), std::move(byCell)}));
}

std::shared_ptr<zarn::render::Modifiable> ParseCellRenderable(int climate, int tileId, int x, int y) {
    const auto tables = Published().load();
    const auto c = tables->byCell.find(climate);
    if (c == tables->byCell.end()) return nullptr;
    const auto pictures = c->second.find(tileId);
    if (pictures == c->second.end() || pictures->second.empty()) return nullptr;
    return pictures->second[CellPick(x, y, pictures->second.size())]->Copy();
}

std::shared_ptr<zarn::render::Modifiable> ParseTileRenderable(int climate, int tileId) {
    const auto table = TileRenderables();
    const auto c = table->find(climate);
    if (c == table->end()) return nullptr;
    const auto r = c->second.find(tileId);
    if (r == c->second.end() || r->second == nullptr) return nullptr;
    return r->second->Copy();
}

std::shared_ptr<zarn::render::Modifiable> ParseBasicTileRenderable(int climate, int tileId) {
    if (tileId >= EncoderGreen && tileId <= EncoderPurple) return nullptr;
    return ParseTileRenderable(climate, tileId);
}

}  // namespace tile
