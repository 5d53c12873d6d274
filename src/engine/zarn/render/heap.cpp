#include "zarn/render/heap.h"

#include <algorithm>
#include <utility>

#include "zarn/render/cull.h"
#include "zarn/render/layered.h"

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

void RenderableHeap::PreDraw() {
    std::vector<std::shared_ptr<Renderable>> pending;
    {
        std::lock_guard lock(pendingMutex_);
        pending.swap(toPush_);
    }
    for (auto& r : pending) {
        if (r) rs_.push_back(Drawn{0, {}, std::move(r)});
    }
}

void RenderableHeap::Replace(std::shared_ptr<Renderable> old, std::shared_ptr<Renderable> r, int layer) {
    Add(std::move(r), layer);
    if (old) old->UnDraw();
}

void RenderableHeap::draw(RGBA& buffer, Point view, int w, int h) {
    // The renderables lie scattered in memory: asking for the next few ahead
    // of time overlaps their cache misses instead of taking them one by one.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < rs_.size(); ++i) {
        if (i + kAhead < rs_.size()) __builtin_prefetch(rs_[i + kAhead].r.get());
        Drawn& d = rs_[i];
        d.layer = d.r->GetLayer();
        if (!static_) d.box = d.r->Box();
    }
    std::erase_if(rs_, [](const Drawn& d) { return d.layer == UndrawLayer; });
    // Mostly in order already from the last tick, which keeps this cheap.
    std::stable_sort(rs_.begin(), rs_.end(), [](const Drawn& a, const Drawn& b) { return a.layer < b.layer; });
    for (std::size_t i = 0; i < rs_.size(); ++i) {
        if (i + kAhead < rs_.size()) __builtin_prefetch(rs_[i + kAhead].r.get());
        Drawn& d = rs_[i];
        if (static_) {
            d.r->Draw(buffer);
        } else {
            DrawCulled(buffer, *d.r, d.box, view, w, h);
        }
    }
}

std::string RenderableHeap::String() const { return static_ ? "RenderableHeap{static}" : "RenderableHeap{dynamic}"; }

}  // namespace zarn::render
