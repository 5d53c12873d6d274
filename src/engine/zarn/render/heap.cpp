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

void RenderableHeap::Renew(Drawn& d, std::uint32_t revision) {
    d.revision = revision;
    d.vec = d.point->Vec();
    if (d.sprite) d.img = static_cast<Sprite*>(d.point)->GetRGBA();
}

RenderableHeap::Drawn RenderableHeap::Record(std::shared_ptr<Renderable> r) {
    Drawn d;
    d.point = dynamic_cast<LayeredPoint*>(r.get());
    d.sprite = dynamic_cast<Sprite*>(r.get()) != nullptr;
    // The revision first: a record replaced meanwhile is copied again at the
    // next tick.
    if (d.point) Renew(d, d.point->Revision());
    d.owner = std::move(r);
    return d;
}

void RenderableHeap::PreDraw() {
    std::vector<std::shared_ptr<Renderable>> pending;
    {
        std::lock_guard lock(pendingMutex_);
        pending.swap(toPush_);
    }
    for (auto& r : pending) {
        if (r) rs_.push_back(Record(std::move(r)));
    }
}

void RenderableHeap::Replace(std::shared_ptr<Renderable> old, std::shared_ptr<Renderable> r, int layer) {
    Add(std::move(r), layer);
    if (old) old->UnDraw();
}

void RenderableHeap::Snapshot(Drawn& d) const {
    if (!d.point) {
        d.layer = d.owner->GetLayer();
        if (static_) return;
        const PixelBox box = d.owner->Box();
        d.x = box.x;
        d.y = box.y;
        d.dims = box.dims;
        return;
    }
    d.layer = d.point->GetLayer();
    if (static_) return;
    const std::uint32_t revision = d.point->Revision();
    if (revision != d.revision) Renew(d, revision);
    d.x = d.vec.X();
    d.y = d.vec.Y();
    d.dims = d.sprite ? Sprite::DimsOf(d.img) : d.owner->GetDims();
}

void RenderableHeap::draw(RGBA& buffer, Point view, int w, int h) {
    // The renderables and their cells lie scattered in memory: asking for
    // the next few ahead of time overlaps their cache misses instead of
    // taking them one by one.
    constexpr std::size_t kAhead = 24;
    bool undrawn = false;
    bool ordered = true;
    int last = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < rs_.size(); ++i) {
        if (i + kAhead < rs_.size()) {
            const Drawn& next = rs_[i + kAhead];
            __builtin_prefetch(next.point ? static_cast<const void*>(next.point) : next.owner.get());
            __builtin_prefetch(next.vec.XCell().get());
            __builtin_prefetch(next.vec.YCell().get());
        }
        Drawn& d = rs_[i];
        Snapshot(d);
        if (d.layer == UndrawLayer) {
            undrawn = true;
            continue;
        }
        ordered = ordered && last <= d.layer;
        last = d.layer;
    }
    if (undrawn) std::erase_if(rs_, [](const Drawn& d) { return d.layer == UndrawLayer; });
    // Mostly in order already from the last tick. Otherwise the order is
    // found on small keys, layer then place (so equal layers keep theirs),
    // and the records are moved once into it.
    if (!ordered) {
        keys_.clear();
        for (std::size_t i = 0; i < rs_.size(); ++i) {
            const auto layer = static_cast<std::uint32_t>(rs_[i].layer) ^ 0x80000000u;
            keys_.push_back(static_cast<std::uint64_t>(layer) << 32 | i);
        }
        std::sort(keys_.begin(), keys_.end());
        sorted_.clear();
        for (const std::uint64_t key : keys_) sorted_.push_back(std::move(rs_[key & 0xffffffffu]));
        rs_.swap(sorted_);
        sorted_.clear();
    }
    const double xOff = -static_cast<double>(view.x);
    const double yOff = -static_cast<double>(view.y);
    for (std::size_t i = 0; i < rs_.size(); ++i) {
        if (i + kAhead < rs_.size() && !rs_[i + kAhead].sprite) __builtin_prefetch(rs_[i + kAhead].owner.get());
        Drawn& d = rs_[i];
        if (static_) {
            d.owner->Draw(buffer);
        } else if (!InView(d.Box(), view, w, h)) {
            continue;
        } else if (d.sprite) {
            // As Sprite::DrawOffset paints, from the image and position read
            // at the start of this tick.
            if (d.img) BlitDraw(buffer, *d.img, ToPixel(xOff + d.x), ToPixel(yOff + d.y));
        } else {
            d.owner->DrawOffset(buffer, xOff, yOff);
        }
    }
}

std::string RenderableHeap::String() const { return static_ ? "RenderableHeap{static}" : "RenderableHeap{dynamic}"; }

}  // namespace zarn::render
