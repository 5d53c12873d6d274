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
#include "zarn/render/counting_entry.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/particle/particle.h"

namespace zarn::render::particle::testing {

using render::testing::CountingEntry;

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
