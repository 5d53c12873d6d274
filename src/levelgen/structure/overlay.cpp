#include "structure/overlay.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "class/labels.h"
#include "structure/stain_colors.h"
#include "zarn/collision/tree.h"
#include "zarn/dlog/dlog.h"
#include "zarn/event/payload.h"
#include "zarn/render/blit.h"
#include "zarn/render/cull.h"
#include "zarn/rng/rng.h"
#include "zarn/state.h"

namespace structure {

namespace {

using zarn::render::Color;

bool Stained(const Color& c) { return c.r != 0 || c.g != 0 || c.b != 0; }

}  // namespace

namespace {

// The nodes of one level of the dirty tree, and where each stands: at holds
// columns x rows places, column by column, each a node's number or -1.
struct treeLevel {
    int columns = 0;
    int rows = 0;
    std::vector<std::int32_t> at;
    std::vector<std::shared_ptr<quadcell>> nodes;

    std::int32_t& place(int x, int y) { return at[static_cast<std::size_t>(x) * static_cast<std::size_t>(rows) + y]; }
};

// count nodes sharing one block.
std::vector<std::shared_ptr<quadcell>> nodeBlock(std::size_t count) {
    const auto block = std::make_shared<quadcell[]>(count);
    std::vector<std::shared_ptr<quadcell>> nodes;
    nodes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) nodes.emplace_back(block, &block[i]);
    return nodes;
}

// A leaf for every cell, in the cells' order.
treeLevel leafLevel(const std::vector<Point>& cells) {
    treeLevel level;
    for (const Point& p : cells) {
        level.columns = std::max(level.columns, p.X + 1);
        level.rows = std::max(level.rows, p.Y + 1);
    }
    level.at.assign(static_cast<std::size_t>(level.columns) * static_cast<std::size_t>(level.rows), -1);
    level.nodes = nodeBlock(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        level.nodes[i]->x = cells[i].X;
        level.nodes[i]->y = cells[i].Y;
        level.place(cells[i].X, cells[i].Y) = static_cast<std::int32_t>(i);
    }
    return level;
}

// The level above: every node hangs under the parent at half its place.
treeLevel parentLevel(treeLevel& children) {
    treeLevel up;
    up.columns = (children.columns + 1) / 2;
    up.rows = (children.rows + 1) / 2;
    up.at.assign(static_cast<std::size_t>(up.columns) * static_cast<std::size_t>(up.rows), -1);
    std::vector<Point> places;
    for (int x = 0; x < children.columns; ++x) {
        for (int y = 0; y < children.rows; ++y) {
            if (children.place(x, y) < 0) continue;
            std::int32_t& parent = up.place(x / 2, y / 2);
            if (parent >= 0) continue;
            parent = static_cast<std::int32_t>(places.size());
            places.push_back({x / 2, y / 2});
        }
    }
    up.nodes = nodeBlock(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        up.nodes[i]->x = places[i].X;
        up.nodes[i]->y = places[i].Y;
    }
    for (int x = 0; x < children.columns; ++x) {
        for (int y = 0; y < children.rows; ++y) {
            const std::int32_t child = children.place(x, y);
            if (child < 0) continue;
            quadcell::addChild(up.nodes[static_cast<std::size_t>(up.place(x / 2, y / 2))],
                               children.nodes[static_cast<std::size_t>(child)], 2);
        }
    }
    return up;
}

}  // namespace

Overlay::Overlay(int columns, int rows)
    : LayeredPoint(0, 0, 0),
      W(kCell * std::max(columns, 0)),
      H(kCell * std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      rows_(std::max(rows, 0)) {
    groups_.resize(static_cast<std::size_t>(columns_));
    for (auto& column : groups_) column.resize(static_cast<std::size_t>(rows_));
}

zarn::event::CID Overlay::Init() {
    cid_ = Register();
    return cid_;
}

void Overlay::AssignActive(const TileLayer& layer) {
    if (ready_.load()) {
        zarn::dlog::Error("Overlay cells are already made; a second layer is ignored");
        return;
    }
    const int rows = layer.empty() ? 0 : static_cast<int>(layer.front().size());
    std::vector<Point> floor;
    for (int x = 0; x < std::min(columns_, static_cast<int>(layer.size())); ++x) {
        for (int y = 0; y < std::min({rows, rows_, static_cast<int>(layer[x].size())}); ++y) {
            const auto& t = layer[x][y];
            if (!tile::IsNil(t) && t->IsFloor()) floor.push_back({x, y});
        }
    }
    // Cells and tree nodes are made a level's worth at a time, each level of
    // nodes in one block that its members share.
    cells_ = std::make_unique<overlayGroup[]>(floor.size());
    treeLevel level = leafLevel(floor);
    for (const auto& [x, y] : floor) {
        overlayGroup& g = cells_[groupCount_];
        g.s = zarn::collision::NewLabeledSpace(kCell * x, kCell * y, kCell, kCell, class_::LabelFloor);
        zarn::collision::Add(g.s);
        g.quadLocation = level.nodes[groupCount_++];
        groups_[x][y] = &g;
    }
    while (level.nodes.size() > 1) level = parentLevel(level);
    if (!level.nodes.empty()) quadRoot_ = level.nodes.front();
    ready_.store(true);
}

Overlay::overlayGroup* Overlay::group(int cx, int cy) const {
    if (cx < 0 || cy < 0 || cx >= columns_ || cy >= rows_) return nullptr;
    return groups_[cx][cy];
}

void Overlay::setLabelLocked(overlayGroup& g, zarn::collision::Label label) {
    // Relabelling takes the box out of the collision tree and back in, so it
    // is done only when the label changes.
    if (g.s.GetLabel() != label) g.s.UpdateLabel(label);
}

void Overlay::markLocked(overlayGroup& g, bool stained) {
    if (g.stained == stained) return;
    g.stained = stained;
    std::lock_guard lock(treeMutex_);
    g.quadLocation->setDirty(stained);
}

// Always inlined: the fade lays a pixel for most of the stained pixels it
// passes, and the compiler would otherwise call it.
template <class Random>
[[gnu::always_inline]] inline int Overlay::layPixelLocked(overlayGroup& g, int x, int y, Color c, bool fire,
                                                         Random& rng) {
    if (fire) {
        if (rng.Float64() < 0.75) return -1;
        x = (x + static_cast<int>(rng.Intn(8))) % kCell;
        y = (y + static_cast<int>(rng.Intn(8))) % kCell;
    }
    if (!g.pixels) g.pixels = std::make_unique<cellPixels>();
    const int i = y * kCell + x;
    Color& old = g.pixels->colour[static_cast<std::size_t>(i)];
    old = Color{std::max(old.r, c.r), std::max(old.g, c.g), std::max(old.b, c.b), c.a};
    return i;
}

void Overlay::paintLocked(overlayGroup& g, int px, int py, Color c, zarn::rng::Source& rng) {
    paintColumnLocked(g, px, py, py + 1, c, rng);
}

void Overlay::paintColumnLocked(overlayGroup& g, int px, int py0, int py1, Color c, zarn::rng::Source& rng) {
    const auto label = StainLabel(c.r, c.g, c.b);
    setLabelLocked(g, label);
    // A labelled cell is always marked, so that the fade pass finds it and
    // gives it back to the floor once nothing of its stain is left: a fire
    // pixel that misses would otherwise leave an invisible fire for ever.
    markLocked(g, true);
    for (int py = py0; py < py1; ++py) {
        const int i = layPixelLocked(g, px % kCell, py % kCell, c, label == class_::LabelFire, rng);
        if (i >= 0) g.pixels->draw(g.pixels->r.Row(0), i);
    }
}

void Overlay::updatePixel(int px, int py, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    // A negative position is left of or above the level; dividing first
    // would fold -15..-1 into cell 0.
    if (px < 0 || py < 0 || !ready_.load(std::memory_order_acquire)) return;
    overlayGroup* cell = group(px / kCell, py / kCell);
    if (cell == nullptr) return;
    std::lock_guard lock(cell->mutex);
    paintLocked(*cell, px, py, Color{r, g, b, a}, zarn::rng::Shared());
}

void Overlay::Stain(const class_::StainPayload& stain) {
    const auto [x, y, volume, label] = stain;
    if (volume <= 0 || !ready_.load(std::memory_order_acquire)) return;
    const Color c = colorMapping(label);
    // Only the part of the square on the level can be painted, so the loops
    // are bounded by the level whatever the volume.
    const long long x0 = std::max<long long>(x, 0);
    const long long y0 = std::max<long long>(y, 0);
    const long long x1 = std::min<long long>(static_cast<long long>(x) + volume, W);
    const long long y1 = std::min<long long>(static_cast<long long>(y) + volume, H);
    // Pixel by pixel, column by column, as updatePixel would paint them (a
    // fire stain's random draws come in that order), but each cell is locked,
    // labelled and marked once for the pixels of a column that lie in it.
    for (long long i = x0; i < x1; ++i) {
        for (long long j = y0; j < y1;) {
            const long long end = std::min<long long>(y1, (j / kCell + 1) * kCell);
            if (overlayGroup* cell = group(static_cast<int>(i / kCell), static_cast<int>(j / kCell))) {
                std::lock_guard lock(cell->mutex);
                paintColumnLocked(*cell, static_cast<int>(i), static_cast<int>(j), static_cast<int>(end), c,
                                  zarn::rng::Shared());
            }
            j = end;
        }
    }
}

void Overlay::fadeCell(overlayGroup& g, int cx, int cy, std::vector<Spread>& elsewhere) {
    // A stained pixel draws up to three numbers a pass, so the cell's draws
    // take the source's lock once. Relabelling waits for the collision
    // tree's lock, which is never done holding the source: it is let go
    // for a spread that relabels the cell, and before the cell is given back
    // to the floor.
    zarn::rng::HeldGenerator rng(zarn::rng::Shared());
    bool stained = false;
    // A cell marked by a fire pixel that missed has no pixels yet.
    if (cellPixels* const pixels = g.pixels.get()) {
        // Drawing waits for the cell's lock, so the image is taken for
        // writing once for the whole pass, not once per pixel.
        std::uint8_t* const image = pixels->r.Row(0);
        for (int i = 0; i < kCell * kCell; ++i) {
            Color& c = pixels->colour[static_cast<std::size_t>(i)];
            if (!Stained(c)) continue;
            if (c.a < 2) {
                c = Color{};
                pixels->draw(image, i);
                continue;
            }
            stained = true;
            const int before = c.a;
            // The chance of the alpha dropping, times 511: certain, with no
            // draw, for every colour with some red or blue.
            const int drop = 257 * c.r + (257 * c.b) / 2 + 128;
            if (drop >= 511 || rng.Float64() < drop / 511.0) --c.a;
            pixels->draw(image, i);
            if (before >= 195 && rng.Float64() < 257.0 * before / 65536.0) {
                const Point d = spreadMods[static_cast<std::size_t>(rng.Intn(spreadMods.size()))];
                const int px = cx * kCell + i % kCell + d.X;
                const int py = cy * kCell + i / kCell + d.Y;
                const auto label = StainLabel(c.r, c.g, c.b);
                if (px < 0 || py < 0 || px / kCell != cx || py / kCell != cy) {
                    elsewhere.push_back(Spread{px, py, c});
                } else if (label == g.s.GetLabel()) {
                    // The cell is already labelled with the liquid and marked.
                    const int laid = layPixelLocked(g, px % kCell, py % kCell, c, label == class_::LabelFire, rng);
                    if (laid >= 0) pixels->draw(image, laid);
                } else {
                    rng.Release();
                    paintLocked(g, px, py, c, zarn::rng::Shared());
                    rng.Retake();
                }
            }
        }
    }
    rng.Release();
    // Once nothing of a stain is left the cell is floor again, also when its
    // label came from a fire pixel that was never painted.
    if (!stained && g.stained) {
        setLabelLocked(g, class_::LabelFloor);
        markLocked(g, false);
    }
}

void Overlay::FadeRegion(int x, int y, int w, int h) {
    if (!ready_.load(std::memory_order_acquire)) return;
    std::vector<Spread> elsewhere;
    for (long long px = x; px < static_cast<long long>(x) + w; px += kCell) {
        for (long long py = y; py < static_cast<long long>(y) + h; py += kCell) {
            if (px < 0 || py < 0 || px >= W || py >= H) continue;
            const int cx = static_cast<int>(px / kCell);
            const int cy = static_cast<int>(py / kCell);
            overlayGroup* g = group(cx, cy);
            if (g == nullptr) continue;
            {
                std::lock_guard lock(g->mutex);
                // A cell without a stain mark has no stained pixel to fade.
                if (g->stained) fadeCell(*g, cx, cy, elsewhere);
            }
            // Spreads into a neighbour are painted once this cell's lock is
            // let go, so no task ever holds two cells.
            for (const auto& s : elsewhere) updatePixel(s.px, s.py, s.c.r, s.c.g, s.c.b, s.c.a);
            elsewhere.clear();
        }
    }
}

void Overlay::FadeInView() {
    const auto polygon = zarn::render::DrawPolygonDim();
    if (polygon != std::array<int, 4>{0, 0, 0, 0}) {
        const int x0 = std::clamp(polygon[0], 0, W);
        const int y0 = std::clamp(polygon[1], 0, H);
        FadeRegion(x0, y0, std::clamp(polygon[2], 0, W) - x0, std::clamp(polygon[3], 0, H) - y0);
        return;
    }
    const auto view = zarn::ViewPos.load();
    FadeRegion(view.X, view.Y, zarn::ScreenWidth.load(), zarn::ScreenHeight.load());
}

std::vector<Point> Overlay::DirtyCells() const {
    std::lock_guard lock(treeMutex_);
    return quadRoot_ ? quadRoot_->GetDirtyLeaves(groupCount_) : std::vector<Point>{};
}

void Overlay::DrawOffset(zarn::render::RGBA& buffer, double xOff, double yOff) {
    if (!ready_.load(std::memory_order_acquire)) return;
    for (const Point& at : DirtyCells()) {
        const int x = kCell * at.X;
        const int y = kCell * at.Y;
        if (!zarn::render::InDrawPolygon(x + kCell, y + kCell, x, y)) continue;
        overlayGroup* g = group(at.X, at.Y);
        if (g == nullptr) continue;
        std::lock_guard lock(g->mutex);
        if (g->pixels) zarn::render::BlitDraw(buffer, g->pixels->r, x + static_cast<int>(xOff), y + static_cast<int>(yOff));
    }
}

std::string Overlay::String() const {
    std::lock_guard lock(treeMutex_);
    return "Overlay:\n" + (quadRoot_ ? quadRoot_->String() : std::string());
}

std::optional<zarn::collision::Label> Overlay::CellLabel(int x, int y) const {
    const overlayGroup* g = group(x, y);
    if (g == nullptr) return std::nullopt;
    return g->s.GetLabel();
}

std::optional<zarn::render::RGBA> Overlay::CellImage(int x, int y) const {
    overlayGroup* g = group(x, y);
    if (g == nullptr) return std::nullopt;
    std::lock_guard lock(g->mutex);
    return g->pixels ? g->pixels->r.Clone() : zarn::render::RGBA(kCell, kCell);
}

const zarn::collision::Space* Overlay::CellSpace(int x, int y) const {
    const overlayGroup* g = group(x, y);
    return g == nullptr ? nullptr : &g->s;
}

std::shared_ptr<Overlay> NewOverlay(int columns, int rows) {
    if (columns < 0 || rows < 0) zarn::dlog::Error("Overlay of negative size", columns, rows, "counts as empty");
    auto overlay = std::make_shared<Overlay>(columns, rows);
    const auto cid = overlay->Init();
    const std::weak_ptr<Overlay> self = overlay;
    cid.Bind(
        [self](zarn::event::CID, const std::any&) {
            const auto o = self.lock();
            if (o && zarn::rng::Float64() < 0.5) o->FadeInView();
            return zarn::event::KeepBinding;
        },
        "EnterFrame");
    const auto stain = [self](zarn::event::CID, const std::any& payload) {
        const auto o = self.lock();
        const auto* s = o ? zarn::event::Payload<class_::StainPayload>(payload) : nullptr;
        if (s) o->Stain(*s);
        return zarn::event::KeepBinding;
    };
    cid.Bind(stain, "ParticleStop");
    cid.Bind(stain, "PlaceEffect");
    return overlay;
}

}  // namespace structure
