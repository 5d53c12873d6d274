#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "zarn/physics/vector.h"
#include "zarn/render/addable.h"
#include "zarn/render/pixelpos.h"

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
class LayeredPoint;
class Sprite;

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
    // One drawn renderable. Layer and box are read at the start of the
    // current tick: the sort and the culling test work on these.
    //
    // For a point (every kind built on LayeredPoint) the heap keeps its own
    // copy of the vector record and reads the position cells through it, so
    // a tick takes no lock of the renderable's: the point publishes a
    // replaced record by counting it (VecVersion), and the copy is renewed
    // only when that count has moved. Moves write the cells themselves,
    // which the copy shares. A sprite's image is kept the same way
    // (RGBAVersion), and the heap sizes and paints it from that copy.
    struct Drawn {
        int layer = 0;
        Dims dims;
        // What the point's Revision was when vec and img were copied.
        std::uint32_t revision = 0;
        // The position read this tick (points), or the box's corner.
        double x = 0;
        double y = 0;
        LayeredPoint* point = nullptr;  // owner as a point, or null
        bool sprite = false;            // point is a Sprite
        std::optional<RGBA> img;        // sprites only
        physics::Vector vec;            // points only
        std::shared_ptr<Renderable> owner;

        PixelBox Box() const { return PixelBox{ToPixel(x), ToPixel(y), dims}; }
    };

    static Drawn Record(std::shared_ptr<Renderable> r);
    // Reads layer and, on a dynamic heap, position and size for this tick.
    void Snapshot(Drawn& d) const;
    // Copies the vector record and a sprite's image again.
    static void Renew(Drawn& d, std::uint32_t revision);

    const bool static_;
    std::vector<Drawn> rs_;      // draw task only; kept in the last tick's order
    std::vector<Drawn> sorted_;  // draw task only; reused room for reordering
    std::vector<std::uint64_t> keys_;  // draw task only; layer and place
    std::mutex pendingMutex_;
    std::vector<std::shared_ptr<Renderable>> toPush_;
};

std::shared_ptr<RenderableHeap> NewHeap(bool isStatic);

}  // namespace zarn::render
