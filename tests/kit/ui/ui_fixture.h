#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "support/frame_stepper.h"
#include "zarn/engine_fixture.h"
#include "zarn/render/counting_entry.h"
#include "zarn/render/drawstack.h"
#include "zarn/render/font.h"
#include "zarn/render/heap.h"

namespace ui::testing {

using zarn::render::testing::CountingEntry;

// The engine's window side (bus, entity table, collision tree and mouse
// index all empty) under a six-entry draw stack, shaped like the game's,
// whose entries keep what is drawn on them.
class UiTest : public zarn::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::vector<std::shared_ptr<zarn::render::Addable>> stack;
        for (auto& entry : entries) {
            entry = std::make_shared<CountingEntry>();
            stack.push_back(entry);
        }
        zarn::render::SetDrawStack(stack);
    }
    void TearDown() override {
        zarn::render::SetDrawStack({zarn::render::NewHeap(false)});
        EngineTest::TearDown();
    }

    // The entries r was drawn on, each as often as it was drawn there.
    std::vector<int> EntriesOf(const std::shared_ptr<zarn::render::Renderable>& r) const {
        std::vector<int> found;
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            for (const auto& added : entries[static_cast<std::size_t>(i)]->Added()) {
                if (added == r) found.push_back(i);
            }
        }
        return found;
    }

    std::array<std::shared_ptr<CountingEntry>, 6> entries;
    zarn::testsupport::FrameStepper frames;
    // Places texts and measures nothing: positions are what these tests see.
    std::shared_ptr<zarn::render::Font> font =
        std::make_shared<zarn::render::Font>(zarn::render::FontGenerator{}, nullptr);
};

}  // namespace ui::testing
