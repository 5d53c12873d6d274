#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "zarn/render/addable.h"

namespace zarn::render::testing {

// A draw-stack entry that only keeps what was added to it, so tests can see
// exactly what was drawn on which entry.
class CountingEntry : public Addable {
public:
    std::shared_ptr<Renderable> Add(std::shared_ptr<Renderable> r, int layer) override {
        std::lock_guard lock(mutex_);
        added_.push_back(r);
        layers_.push_back(layer);
        return r;
    }
    std::shared_ptr<Addable> Copy() const override { return std::make_shared<CountingEntry>(); }
    void PreDraw() override {}
    void Replace(std::shared_ptr<Renderable> old, std::shared_ptr<Renderable> r, int layer) override {
        Add(std::move(r), layer);
        if (old) old->UnDraw();
    }
    void draw(RGBA&, Point, int, int) override {}
    std::string String() const override { return "CountingEntry"; }

    std::vector<std::shared_ptr<Renderable>> Added() const {
        std::lock_guard lock(mutex_);
        return added_;
    }
    // The layer each renderable had when it was added, in the same order:
    // a renderable's own layer changes again when it is undrawn.
    std::vector<int> Layers() const {
        std::lock_guard lock(mutex_);
        return layers_;
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return added_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Renderable>> added_;
    std::vector<int> layers_;
};

}  // namespace zarn::render::testing
