#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "class/payloads.h"
#include "structure/level.h"
#include "structure/quadcell.h"
#include "zarn/collision/space.h"
#include "zarn/event/cid.h"
#include "zarn/event/entity.h"
#include "zarn/render/layered.h"
#include "zarn/render/rgba.h"
#include "zarn/rng/rng.h"

// The liquid overlay of a level's floor: a 16 x 16 image and a collision box
// per floor cell. Stains ("ParticleStop", "PlaceEffect") paint squares of
// coloured pixels and label the cells with their liquid; fresh stains spread,
// every stain fades while in view, and only stained cells are drawn.
//
//   auto overlay = NewOverlay(level.Width(), level.Height());
//   overlay->AssignActive(level[0]);
//   zarn::render::Draw(overlay, 1);   // the overlay list
//
// The stain handler runs on the tasks of whoever stains, the fade pass on
// the frame dispatch and drawing on the draw task. Each cell has its own
// lock for its pixels, label and stain mark, and the tree of dirty flags one
// lock of its own, taken after a cell's and never while waiting: so none of
// them touches a cell while another does.
namespace structure {

class Overlay final : public zarn::event::Entity, public zarn::render::LayeredPoint {
public:
    Overlay(int columns, int rows);

    // Registers the overlay as an entity.
    zarn::event::CID Init() override;
    zarn::event::CID GetCID() const { return cid_; }

    // Makes a cell (image, LabelFloor box in the collision tree, leaf) for
    // every floor tile of the layer and builds the tree of dirty flags.
    void AssignActive(const TileLayer& layer);

    void Draw(zarn::render::RGBA& buffer) override { DrawOffset(buffer, 0, 0); }
    // Composites the stained cells over the buffer.
    void DrawOffset(zarn::render::RGBA& buffer, double xOff, double yOff) override;
    zarn::render::Dims GetDims() const override { return {W, H}; }
    // "Overlay:" and the tree of dirty flags.
    std::string String() const override;

    // Paints one pixel (world position, straight colour) and labels its cell.
    void updatePixel(int px, int py, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    // The stain handler's work: a volume x volume square of the liquid's
    // colour from (x, y).
    void Stain(const class_::StainPayload& stain);
    // One fade step for every cell met inside the region (world pixels).
    void FadeRegion(int x, int y, int w, int h);
    // The region of the fade pass: the draw polygon's bounds when one is
    // set, otherwise the screen at the viewport.
    void FadeInView();

    // For tests and tools. Nothing for a cell that is not floor.
    std::optional<zarn::collision::Label> CellLabel(int x, int y) const;
    std::optional<zarn::render::RGBA> CellImage(int x, int y) const;
    std::size_t GroupCount() const { return groupCount_; }
    // The cells marked as stained, in the tree's drawing order.
    std::vector<Point> DirtyCells() const;
    const zarn::collision::Space* CellSpace(int x, int y) const;

    const int W;
    const int H;

private:
    static constexpr int kCell = 16;

    struct cellPixels {
        // Premultiplied, as every engine image; what is drawn.
        zarn::render::RGBA r{kCell, kCell};
        // The stain colours with straight alpha, which the colour rules
        // read: full colour over a fading alpha.
        std::array<zarn::render::Color, kCell * kCell> colour{};

        // Draws pixel i (y * kCell + x) from its stain colour into the
        // image, whose rows start at image: r.Row(0), taken for writing
        // under the cell's lock, which drawing waits for. Inline: the fade
        // draws every stained pixel in view on every pass.
        void draw(std::uint8_t* image, int i) const {
            const zarn::render::Color& c = colour[static_cast<std::size_t>(i)];
            const zarn::render::Color p = zarn::render::NRGBA(c.r, c.g, c.b, c.a);
            std::uint8_t* const at = image + static_cast<std::ptrdiff_t>(i / kCell) * r.Stride() + (i % kCell) * 4;
            at[0] = p.r;
            at[1] = p.g;
            at[2] = p.b;
            at[3] = p.a;
        }
    };
    struct overlayGroup {
        std::mutex mutex;
        zarn::collision::Space s;
        // Made by the first stain that paints here: most floor is never
        // stained, and a level has thousands of cells to make at once.
        std::unique_ptr<cellPixels> pixels;
        std::shared_ptr<quadcell> quadLocation;
        // The leaf's flag as this cell last set it; read under the cell's lock.
        bool stained = false;
    };
    struct Spread {
        int px;
        int py;
        zarn::render::Color c;
    };

    overlayGroup* group(int cx, int cy) const;
    // With g's lock held: label, mark and (unless a fire pixel misses) paint.
    // A fire pixel may land elsewhere in the cell, never outside it, and
    // draws where and whether from rng.
    void paintLocked(overlayGroup& g, int px, int py, zarn::render::Color c, zarn::rng::Source& rng);
    // The same for the pixels (px, py0) to (px, py1 - 1), all in g's cell.
    void paintColumnLocked(overlayGroup& g, int px, int py0, int py1, zarn::render::Color c, zarn::rng::Source& rng);
    // The pixel work of both, for a cell already labelled and marked: lays
    // c over the stain colour of the pixel (x, y) of the cell, or for fire
    // where and whether rng says. The pixel's index (y * kCell + x), or -1
    // when a fire pixel misses; the caller draws it into the image.
    template <class Random>
    static int layPixelLocked(overlayGroup& g, int x, int y, zarn::render::Color c, bool fire, Random& rng);
    void setLabelLocked(overlayGroup& g, zarn::collision::Label label);
    void markLocked(overlayGroup& g, bool stained);
    // One fade step of a cell; spreads into other cells are handed back.
    void fadeCell(overlayGroup& g, int cx, int cy, std::vector<Spread>& elsewhere);

    zarn::event::CID cid_;
    const int columns_;
    const int rows_;
    // Every floor cell's group, made at once in one block. groups_[x][y]
    // points into it; null for cells that are not floor. Filled by
    // AssignActive before ready_ is set, never changed afterwards.
    std::unique_ptr<overlayGroup[]> cells_;
    std::vector<std::vector<overlayGroup*>> groups_;
    std::size_t groupCount_ = 0;
    std::shared_ptr<quadcell> quadRoot_;
    mutable std::mutex treeMutex_;
    // Set once AssignActive has made the cells; the handlers, which may be
    // called as soon as the overlay is bound, do nothing before.
    std::atomic<bool> ready_ = false;
};

// A registered overlay over a level of columns x rows cells, bound to
// "EnterFrame" (the fade pass, on half of the frames) and to "ParticleStop"
// and "PlaceEffect" (the stains).
std::shared_ptr<Overlay> NewOverlay(int columns, int rows);

}  // namespace structure
