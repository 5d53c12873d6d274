#pragma once

#include <memory>
#include <utility>

#include "zarn/render/addable.h"
#include "zarn/render/heap.h"
#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"

// A HUD heap that a test puts between the game and a real one: everything
// passes to a static heap of its own, and the test's heap adds around that
// what it watches (what was added, what was painted).
namespace zarn::testsupport {

class PassingHeap : public render::Addable {
public:
    std::shared_ptr<render::Renderable> Add(std::shared_ptr<render::Renderable> r, int layer) override {
        return heap_->Add(std::move(r), layer);
    }
    void PreDraw() override { heap_->PreDraw(); }
    // Through Add, so that the replacement is watched like any addition.
    void Replace(std::shared_ptr<render::Renderable> old, std::shared_ptr<render::Renderable> r,
                 int layer) override {
        Add(std::move(r), layer);
        if (old) old->UnDraw();
    }
    void draw(render::RGBA& buffer, render::Point view, int w, int h) override { heap_->draw(buffer, view, w, h); }

private:
    const std::shared_ptr<render::RenderableHeap> heap_ = render::NewHeap(true);
};

}  // namespace zarn::testsupport
