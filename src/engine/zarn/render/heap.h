#pragma once

#include <atomic>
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
    std::size_t Len() const { return tracked_.size(); }

private:
    // A drawn renderable is kept in three records at the same index, so
    // that each pass over them reads only what it needs: at tens of
    // thousands of sprites a tick is bound by memory traffic.
    //
    // For a point (every kind built on LayeredPoint) the heap keeps its own
    // copy of the vector record and reads the position cells through it, so
    // a tick takes no lock of the renderable's: the point publishes a
    // replaced record by counting it (Revision), and the copy is renewed
    // only when that count has moved. Moves write the cells themselves,
    // which the copy shares. A sprite's image is kept the same way, and the
    // heap sizes and paints it from that copy.
    enum class Kind : std::uint8_t { Other, Point, Sprite };

    // What the first pass of a tick reads: where to find the layer and the
    // position. The cell pointers stay valid while the kept vector record
    // (Kept::vec) holds the cells.
    struct Tracked {
        LayeredPoint* point = nullptr;  // the owner as a point, or null
        const std::atomic<double>* xCell = nullptr;
        const std::atomic<double>* yCell = nullptr;
        double offX = 0;
        double offY = 0;
        Dims dims;  // a sprite's, from its kept image
        // What the point's Revision was when vec and img were copied.
        std::uint32_t revision = 0;
        Kind kind = Kind::Other;
        bool hasImage = false;  // a sprite with an image
    };

    // What is held and read only on a change or to paint. Aligned so that a
    // sprite's image record, first, is one cache line to fetch.
    struct alignas(64) Kept {
        std::optional<RGBA> img;  // sprites only
        physics::Vector vec;      // points only
        std::shared_ptr<Renderable> owner;
    };

    enum class Paint : std::uint8_t { None, Blit, Offset, Whole };

    // What the first pass found this tick: the layer to order by and how to
    // paint (culled renderables paint nothing); a sprite's blit corner.
    struct Placed {
        int layer = 0;
        int x = 0;
        int y = 0;
        Paint paint = Paint::None;
    };

    void Track(std::shared_ptr<Renderable> r);
    // Copies the vector record and a sprite's image again.
    void Renew(std::size_t i, std::uint32_t revision);
    // Reads layer and, on a dynamic heap, position and size, and culls:
    // fills placed_[i].
    void Place(std::size_t i, Point view, int w, int h);
    void EraseUndrawn();
    // Moves the records into the order of keys_ (layer, then place).
    void Reorder();
    // Lists in painted_ the places whose Placed paints.
    void ListPainted();

    const bool static_;
    // Draw task only; kept in the last tick's order.
    std::vector<Tracked> tracked_;
    std::vector<Kept> kept_;
    std::vector<Kept> keptSorted_;  // draw task only; reused room for reordering
    std::vector<Placed> placed_;
    // Draw task only: the places of what paints this tick, in order.
    std::vector<std::uint32_t> painted_;
    std::vector<std::uint64_t> keys_;  // draw task only; layer and place
    std::mutex pendingMutex_;
    std::vector<std::shared_ptr<Renderable>> toPush_;
};

std::shared_ptr<RenderableHeap> NewHeap(bool isStatic);

}  // namespace zarn::render
