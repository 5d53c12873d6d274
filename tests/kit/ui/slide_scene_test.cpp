#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/element.h"
#include "zarn/event/event.h"
#include "zarn/scene.h"
#include "zarn/scene_loop_fixture.h"

namespace ui {
namespace {

using HudSlideScene = zarn::testing::SceneLoopTest;
using zarn::testing::Trace;

// A scene's loop that writes the panel's x after each frame and ends the
// scene on its n-th call.
zarn::SceneUpdate RecordX(std::shared_ptr<Trace> trace, std::shared_ptr<std::shared_ptr<UI>> panel,
                          std::string scene, int calls) {
    auto made = std::make_shared<std::atomic<int>>(0);
    return [=] {
        trace->Add(scene + " x " + std::to_string(static_cast<int>((*panel)->X())));
        return ++*made < calls;
    };
}

zarn::SceneEnd To(std::string next) {
    return [next] { return zarn::NextScene{next, std::nullopt}; };
}

// The engine's own logic frames drive a slide, and the scene end, which
// replaces the bus, stops it where it is.
TEST_F(HudSlideScene, ASlideMovesOnLogicFramesAndStopsAtTheSceneEnd) {
    auto trace = std::make_shared<Trace>();
    auto panel = std::make_shared<std::shared_ptr<UI>>();
    const std::string hud = Name("slide.hud");
    const std::string next = Name("slide.next");
    ASSERT_TRUE(zarn::AddScene(
        hud,
        [panel](const std::string&, const std::any&) {
            *panel = NewUI({}, 591, 389, nullptr, 0);
            (*panel)->Slide(676);
            zarn::event::AwaitApplied();
        },
        RecordX(trace, panel, "hud", 4), To(next)));
    ASSERT_TRUE(zarn::AddScene(next, [](const std::string&, const std::any&) {}, RecordX(trace, panel, "next", 3),
                               To(Name("slide.none"))));
    // One tick of the scene's logic task per line, in turn.
    const std::vector<std::pair<std::size_t, std::string>> frames = {
        {1, "hud x 593"},  {1, "hud x 595"},  {1, "hud x 597"}, {1, "hud x 599"},
        {2, "next x 599"}, {2, "next x 599"}, {2, "next x 599"},
    };
    Run(hud);
    FinishLoading();
    std::vector<std::string> expected;
    for (const auto& [task, line] : frames) {
        expected.push_back(line);
        ASSERT_TRUE(Tick(task));
        ASSERT_TRUE(trace->WaitFor(line, std::count(expected.begin(), expected.end(), line)));
    }
    Join();
    EXPECT_EQ(trace->Lines(), expected);
}

}  // namespace
}  // namespace ui
