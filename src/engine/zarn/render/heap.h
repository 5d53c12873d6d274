#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zarn/render/addable.h"

namespace zarn::render {

// A draw-stack entry painted in layer order, lowest first, so higher layers
// cover lower ones. A dynamic heap paints world positions relative to the
// viewport and skips what is off screen (the world); a static heap paints
// screen positions as they are (the HUD).
//
// Layers and positions change on other tasks while the draw task paints, so
// each tick orders and culls by the layers and boxes read once at its start,
// never by live values. Among equal layers the order renderables were added
// is kept.
class RenderableHeap : public Addable {
public:
    explicit RenderableHeap(bool isStatic);

    // Sets r's layer, then queues it.
    std::shared_ptr<Renderable> Add(std::shared_ptr<Renderable> r, int layer) override;
    std::shared_ptr<Addable> Copy() const override;
    void PreDraw() override;
    void Replace(std::shared_ptr<Renderable> old, std::shared_ptr<Renderable> r, int layer) override;
    // Drops renderables at layer -1000 for good and paints the rest.
    void draw(RGBA& buffer, Point view, int w, int h) override;
    std::string String() const override;

    bool IsStatic() const { return static_; }
    // Renderables in the drawn set; draw task only.
    std::size_t Len() const { return rs_.size(); }

private:
    // Layer and box as read at the start of the current tick: the sort and
    // the culling test work on these, without going back to the renderable
    // (whose position lives behind a lock in cells of its own).
    struct Drawn {
        int layer;
        PixelBox box;
        std::shared_ptr<Renderable> r;
    };

    const bool static_;
    std::vector<Drawn> rs_;  // draw task only; kept in the last tick's order
    std::mutex pendingMutex_;
    std::vector<std::shared_ptr<Renderable>> toPush_;
};

std::shared_ptr<RenderableHeap> NewHeap(bool isStatic);

}  // namespace zarn::render
