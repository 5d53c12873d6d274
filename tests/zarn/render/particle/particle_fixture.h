#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/frame_stepper.h"
#include "zarn/collision/tree.h"
#include "zarn/event/bus_fixture.h"
#include "zarn/render/addable.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/particle/particle.h"

namespace zarn::render::particle::testing {

// A draw-stack entry that only keeps what was added to it, so tests can see
// exactly which particles a source drew.
class CountingEntry : public Addable {
public:
    std::shared_ptr<Renderable> Add(std::shared_ptr<Renderable> r, int) override {
        std::lock_guard lock(mutex_);
        added_.push_back(r);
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
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return added_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Renderable>> added_;
};

// The draw-stack entry the sources of these tests draw on.
inline constexpr int kEntry = 2;

// Every test starts on an empty bus, entity table and collision tree, with a
// three-entry draw stack whose entry kEntry counts what is added to it.
class ParticleTest : public event::testing::BusTest {
protected:
    void SetUp() override {
        BusTest::SetUp();
        collision::Clear();
        entry = std::make_shared<CountingEntry>();
        SetDrawStack({NewHeap(false), NewHeap(true), entry});
    }
    void TearDown() override {
        collision::Clear();
        BusTest::TearDown();
    }

    std::shared_ptr<CountingEntry> entry;
    testsupport::FrameStepper frames;
};

inline floatrange::RangePtr F(double v) { return floatrange::NewConstant(v); }

// Steps frames until done() or a generous bound, for ends that take an
// unknown number of frames; false when the bound was reached.
template <class Done>
bool StepUntil(testsupport::FrameStepper& frames, Done&& done, int bound = 1000) {
    for (int i = 0; i < bound; ++i) {
        if (done()) return true;
        frames.Step();
    }
    return done();
}

}  // namespace zarn::render::particle::testing
