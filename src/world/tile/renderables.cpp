#include "tile/renderables.h"

#include <atomic>
#include <utility>

#include "tile/ids.h"

namespace tile {

namespace {
// Read by level generation and by the game's tasks while the level-select
// scene may still be publishing it.
std::atomic<std::shared_ptr<const RenderableTable>>& Table() {
    static std::atomic<std::shared_ptr<const RenderableTable>> table{std::make_shared<const RenderableTable>()};
    return table;
}
}  // namespace

std::shared_ptr<const RenderableTable> TileRenderables() { return Table().load(); }

void SetTileRenderables(RenderableTable table) {
    Table().store(std::make_shared<const RenderableTable>(std::move(table)));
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
