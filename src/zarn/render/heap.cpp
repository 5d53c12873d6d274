/*
 * Keeps a layered list of renderables. Add may run on any thread: it sets the layer and queues the
 * renderable under pendingMutex_. PreDraw moves the queue into rs_. draw then refreshes each
 * cached layer, drops entries at UndrawLayer, sorts by layer and draws every entry, whole for a
 * static heap or culled to the view otherwise.
 */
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
        // Swapping under the lock keeps the hold short, and any Add that arrives during the loop
        // goes into the fresh queue for the next PreDraw.
        pending.swap(toPush_);
    }
    for (auto& r : pending) {
        if (r) rs_.push_back(Drawn{0, std::move(r)});
    }
}

void RenderableHeap::Replace(std::shared_ptr<Renderable> old, std::shared_ptr<Renderable> r, int layer) {
    Add(std::move(r), layer);
    if (old) old->UnDraw();
}

void RenderableHeap::draw(RGBA& buffer, Point view, int w, int h) {
    // Each layer is read once into Drawn, so the erase and the sort compare fixed values even if a
    // renderable's layer changes meanwhile.
    for (Drawn& d : rs_) d.layer = d.r->GetLayer();
    std::erase_if(rs_, [](const Drawn& d) { return d.layer == UndrawLayer; });
    // Mostly in order already from the last tick, which keeps this cheap.
    std::stable_sort(rs_.begin(), rs_.end(), [](const Drawn& a, const Drawn& b) { return a.layer < b.layer; });
    for (Drawn& d : rs_) {
        if (static_) {
            d.r->Draw(buffer);
        } else {
            DrawCulled(buffer, *d.r, view, w, h);
        }
    }
}

std::string RenderableHeap::String() const { return static_ ? "RenderableHeap{static}" : "RenderableHeap{dynamic}"; }

}  // namespace zarn::render
