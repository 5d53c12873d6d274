#include "zarn/render/heap.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "zarn/render/blit.h"
#include "zarn/render/cull.h"
#include "zarn/render/layered.h"
#include "zarn/render/pixelpos.h"
#include "zarn/render/sprite.h"

namespace zarn::render {
namespace {

// Missing cells read as 0, as physics::Vector reads them.
constinit const std::atomic<double> kNoCell{0.0};

}  // namespace

RenderableHeap::RenderableHeap(bool isStatic) : static_(isStatic) {}

std::shared_ptr<RenderableHeap> NewHeap(bool isStatic) { return std::make_shared<RenderableHeap>(isStatic); }

std::shared_ptr<Renderable> RenderableHeap::Add(std::shared_ptr<Renderable> r, int layer) {
    if (!r) return r;
    r->SetLayer(layer);
    std::lock_guard lock(pendingMutex_);
    toPush_.push_back(r);
    return r;
}

std::shared_ptr<Addable> RenderableHeap::Copy() const { return NewHeap(static_); }

void RenderableHeap::Track(std::shared_ptr<Renderable> r) {
    Tracked t;
    t.point = dynamic_cast<LayeredPoint*>(r.get());
    if (t.point) t.kind = dynamic_cast<Sprite*>(r.get()) ? Kind::Sprite : Kind::Point;
    tracked_.push_back(t);
    kept_.push_back(Kept{std::nullopt, {}, std::move(r)});
    // The revision first: a record replaced meanwhile is copied again at the
    // next tick.
    if (t.point) Renew(tracked_.size() - 1, t.point->Revision());
}

void RenderableHeap::Renew(std::size_t i, std::uint32_t revision) {
    Tracked& t = tracked_[i];
    Kept& k = kept_[i];
    t.revision = revision;
    k.vec = t.point->Vec();
    t.xCell = k.vec.XCell() ? k.vec.XCell().get() : &kNoCell;
    t.yCell = k.vec.YCell() ? k.vec.YCell().get() : &kNoCell;
    t.offX = k.vec.OffX();
    t.offY = k.vec.OffY();
    if (t.kind != Kind::Sprite) return;
    k.img = static_cast<Sprite*>(t.point)->GetRGBA();
    t.dims = Sprite::DimsOf(k.img);
    t.hasImage = k.img.has_value();
}

void RenderableHeap::PreDraw() {
    std::vector<std::shared_ptr<Renderable>> pending;
    {
        std::lock_guard lock(pendingMutex_);
        pending.swap(toPush_);
    }
    for (auto& r : pending) {
        if (r) Track(std::move(r));
    }
}

void RenderableHeap::Replace(std::shared_ptr<Renderable> old, std::shared_ptr<Renderable> r, int layer) {
    Add(std::move(r), layer);
    if (old) old->UnDraw();
}

// Inlined into the tick's first pass: at tens of thousands of renderables
// the call itself showed.
[[gnu::always_inline]] inline void RenderableHeap::Place(std::size_t i, Point view, int w, int h) {
    Tracked& t = tracked_[i];
    Placed& p = placed_[i];
    p.paint = Paint::None;
    if (t.kind == Kind::Other) {
        const Renderable& r = *kept_[i].owner;
        p.layer = r.GetLayer();
        if (static_) {
            p.paint = Paint::Whole;
        } else if (InView(r.Box(), view, w, h)) {
            p.paint = Paint::Offset;
        }
        return;
    }
    p.layer = t.point->GetLayer();
    if (static_) {
        p.paint = Paint::Whole;
        return;
    }
    const std::uint32_t revision = t.point->Revision();
    if (revision != t.revision) Renew(i, revision);
    const double x = t.xCell->load(std::memory_order_acquire) + t.offX;
    const double y = t.yCell->load(std::memory_order_acquire) + t.offY;
    const Dims dims = t.kind == Kind::Sprite ? t.dims : kept_[i].owner->GetDims();
    const bool inView = InView(PixelBox{ToPixel(x), ToPixel(y), dims}, view, w, h);
    if (t.kind == Kind::Point) {
        p.paint = inView ? Paint::Offset : Paint::None;
        return;
    }
    // Where Sprite::DrawOffset paints, from the image and position read
    // now. Worked out in view or not: whether a sprite is in view follows
    // no pattern, and a choice made without a jump cannot be mispredicted.
    p.paint = inView && t.hasImage ? Paint::Blit : Paint::None;
    p.x = ToPixel(-static_cast<double>(view.x) + x);
    p.y = ToPixel(-static_cast<double>(view.y) + y);
}

void RenderableHeap::EraseUndrawn() {
    std::size_t n = 0;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        if (placed_[i].layer == UndrawLayer) continue;
        if (n != i) {
            tracked_[n] = tracked_[i];
            kept_[n] = std::move(kept_[i]);
            placed_[n] = placed_[i];
        }
        ++n;
    }
    tracked_.resize(n);
    kept_.resize(n);
    placed_.resize(n);
}

void RenderableHeap::Reorder() {
    // The order is found on small keys, layer then place (so equal layers
    // keep theirs), and the records are then moved into it.
    constexpr std::uint64_t kPlace = 0xffffffffu;
    keys_.clear();
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const auto layer = static_cast<std::uint32_t>(placed_[i].layer) ^ 0x80000000u;
        keys_.push_back(static_cast<std::uint64_t>(layer) << 32 | i);
    }
    std::sort(keys_.begin(), keys_.end());
    // The held records are moved once into reused room; the small plain
    // ones are swapped into place below.
    keptSorted_.clear();
    for (const std::uint64_t key : keys_) keptSorted_.push_back(std::move(kept_[key & kPlace]));
    kept_.swap(keptSorted_);
    keptSorted_.clear();
    // Place j takes the record at keys_[j]'s place. Each cycle of that
    // permutation is walked once, swapping along it; a place filled is
    // marked by its own index.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        std::size_t j = i;
        for (std::size_t from = keys_[j] & kPlace; from != i; from = keys_[j] & kPlace) {
            std::swap(tracked_[j], tracked_[from]);
            std::swap(placed_[j], placed_[from]);
            keys_[j] = j;
            j = from;
        }
        keys_[j] = j;
    }
}

void RenderableHeap::ListPainted() {
    painted_.resize(placed_.size());
    std::size_t n = 0;
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        painted_[n] = static_cast<std::uint32_t>(i);
        n += placed_[i].paint != Paint::None;
    }
    painted_.resize(n);
}

void RenderableHeap::draw(RGBA& buffer, Point view, int w, int h) {
    // The renderables and their cells lie scattered in memory: asking for
    // the next few ahead of time overlaps their cache misses instead of
    // taking them one by one.
    constexpr std::size_t kAhead = 24;
    placed_.resize(tracked_.size());
    painted_.resize(tracked_.size());
    std::size_t painting = 0;
    bool undrawn = false;
    bool ordered = true;
    int last = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        if (i + kAhead < tracked_.size()) {
            const Tracked& next = tracked_[i + kAhead];
            if (next.point) {
                __builtin_prefetch(next.point);
                __builtin_prefetch(next.xCell);
                __builtin_prefetch(next.yCell);
            }
        }
        Place(i, view, w, h);
        const Placed& p = placed_[i];
        // As ListPainted, in this pass while the order holds.
        painted_[painting] = static_cast<std::uint32_t>(i);
        painting += p.paint != Paint::None;
        if (p.layer == UndrawLayer) {
            undrawn = true;
            continue;
        }
        ordered = ordered && last <= p.layer;
        last = p.layer;
    }
    painted_.resize(painting);
    if (undrawn) EraseUndrawn();
    // Mostly in order already from the last tick.
    if (!ordered) Reorder();
    if (undrawn || !ordered) ListPainted();
    const double xOff = -static_cast<double>(view.x);
    const double yOff = -static_cast<double>(view.y);
    for (std::size_t k = 0; k < painted_.size(); ++k) {
        if (k + kAhead < painted_.size()) __builtin_prefetch(&kept_[painted_[k + kAhead]]);
        // Kinds that paint themselves are reached through the owner, one
        // step further away.
        if (k + kAhead / 2 < painted_.size()) {
            const std::size_t next = painted_[k + kAhead / 2];
            if (placed_[next].paint != Paint::Blit) __builtin_prefetch(kept_[next].owner.get());
        }
        const std::size_t i = painted_[k];
        switch (placed_[i].paint) {
            case Paint::None: break;
            case Paint::Blit: BlitDraw(buffer, *kept_[i].img, placed_[i].x, placed_[i].y); break;
            case Paint::Offset: kept_[i].owner->DrawOffset(buffer, xOff, yOff); break;
            case Paint::Whole: kept_[i].owner->Draw(buffer); break;
        }
    }
}

std::string RenderableHeap::String() const { return static_ ? "RenderableHeap{static}" : "RenderableHeap{dynamic}"; }

}  // namespace zarn::render
