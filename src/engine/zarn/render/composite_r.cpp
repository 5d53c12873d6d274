/*
 * Holds renderables for a draw-stack entry or for painting inside another renderable, with
 * separate locks for the drawn list and the pending queue. Add appends straight to the drawn list
 * until OnStack is called and to the queue after that. PreDraw drains the queue into the drawn
 * list each tick, and draw then culls and compacts that list. Replace and UnDraw only mark
 * members, and draw is what takes them out.
 */
#include "zarn/render/composite_r.h"

#include <utility>

#include "zarn/render/cull.h"

namespace zarn::render {

CompositeR::CompositeR(physics::Vector v, int layer) : LayeredPoint(std::move(v), layer) {}

CompositeR::CompositeR(double x, double y, int layer, std::vector<std::shared_ptr<Renderable>> members)
    : LayeredPoint(x, y, layer), rs_(std::move(members)) {}

std::shared_ptr<Renderable> CompositeR::Add(std::shared_ptr<Renderable> r, int) {
    if (!onStack_.load()) {
        std::lock_guard lock(membersMutex_);
        rs_.push_back(r);
        return r;
    }
    std::lock_guard lock(pendingMutex_);
    toPush_.push_back(r);
    return r;
}

void CompositeR::OnStack() { onStack_.store(true); }

std::shared_ptr<Addable> CompositeR::Copy() const { return std::make_shared<CompositeR>(Vec(), GetLayer()); }

void CompositeR::PreDraw() {
    std::vector<std::shared_ptr<Renderable>> pending;
    {
        std::lock_guard lock(pendingMutex_);
        // Swapping under the pending lock keeps that lock short, and the members are appended only
        // after it is released, so a concurrent Add waits only for the swap.
        pending.swap(toPush_);
    }
    std::lock_guard lock(membersMutex_);
    for (auto& r : pending) rs_.push_back(std::move(r));
}

void CompositeR::Replace(std::shared_ptr<Renderable> old, std::shared_ptr<Renderable> r, int layer) {
    Add(std::move(r), layer);
    // The old renderable is only marked here; the next draw drops it from the list.
    if (old) old->UnDraw();
}

void CompositeR::draw(RGBA& buffer, Point view, int w, int h) {
    std::lock_guard lock(membersMutex_);
    std::size_t n = rs_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The swapped-in element is checked again before painting, and null members are dropped as
        // well. For A, B, C with A marked: A swaps with C to give C, B, A and n=2, then C and B
        // are painted and resize cuts A.
        while (i < n && (!rs_[i] || rs_[i]->GetLayer() == UndrawLayer)) {
            std::swap(rs_[i], rs_[n - 1]);
            --n;
        }
        // Every remaining slot was dead, so nothing is left to paint.
        if (i == n) break;
        DrawCulled(buffer, *rs_[i], view, w, h);
    }
    rs_.resize(n);
}

void CompositeR::Draw(RGBA& buffer) { DrawOffset(buffer, 0, 0); }

void CompositeR::DrawOffset(RGBA& buffer, double xOff, double yOff) {
    const double x = GetX() + xOff;
    const double y = GetY() + yOff;
    std::lock_guard lock(membersMutex_);
    for (auto& r : rs_) {
        if (r) r->DrawOffset(buffer, x, y);
    }
}

void CompositeR::UnDraw() {
    LayeredPoint::UnDraw();
    {
        std::lock_guard lock(pendingMutex_);
        for (auto& r : toPush_) {
            if (r) r->UnDraw();
        }
    }
    std::lock_guard lock(membersMutex_);
    for (auto& r : rs_) {
        if (r) r->UnDraw();
    }
}

std::string CompositeR::String() const {
    std::string out = "CompositeR{";
    std::lock_guard lock(membersMutex_);
    for (const auto& r : rs_) {
        if (r) out += r->String();
        out += '\n';
    }
    return out + "}";
}

std::vector<std::shared_ptr<Renderable>> CompositeR::Members() const {
    std::lock_guard lock(membersMutex_);
    return rs_;
}

}  // namespace zarn::render
