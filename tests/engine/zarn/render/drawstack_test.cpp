/*
 * Tests the global draw stack: the default one-entry stack, argument checks in Draw, painting
 * entry by entry from bottom to top, reset into fresh entries of the same kinds, timed undraw and
 * its cancellation at scene end, and the debug map. The stack is global state, so each test
 * installs its own through SetDrawStack, InstallGameStack or ResetDrawStack before drawing.
 * Renderables are recordings that append "name@x,y" lines to a PaintLog when painted, and tests
 * drain the log with Take so each check sees only the ticks since the last one.
 */
#include "zarn/render/drawstack.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/eventually.h"
#include "zarn/epoch.h"
#include "zarn/render/composite_r.h"
#include "zarn/render/debugmap.h"
#include "zarn/render/heap.h"
#include "zarn/render/recording.h"

namespace zarn::render {
namespace {

using namespace std::chrono_literals;
using testing::Lines;
using testing::NewRecording;
using testing::PaintLog;

// Stands in for the rate counters: ignores additions, paints nothing.
class Ignoring : public Addable {
public:
    // Returning null is how Draw on indexes 4 and 5 succeeds yet yields a null renderable, as
    // DrawChecksItsArguments expects.
    std::shared_ptr<Renderable> Add(std::shared_ptr<Renderable>, int) override { return nullptr; }
    // Copy returns another Ignoring, so after ResetDrawStack the stack's String still lists both
    // Ignoring entries.
    std::shared_ptr<Addable> Copy() const override { return std::make_shared<Ignoring>(); }
    void PreDraw() override {}
    void Replace(std::shared_ptr<Renderable>, std::shared_ptr<Renderable>, int) override {}
    void draw(RGBA&, Point, int, int) override {}
    std::string String() const override { return "Ignoring"; }
};

// The game's six entries, bottom to top.
void InstallGameStack() {
    // Indexes 0 and 1 are composites, 2 the dynamic heap (false), 3 the static heap (true), and 4
    // and 5 take nothing.
    SetDrawStack({std::make_shared<CompositeR>(0, 0), std::make_shared<CompositeR>(0, 0), NewHeap(false), NewHeap(true),
                  std::make_shared<Ignoring>(), std::make_shared<Ignoring>()});
}

// PreDraw must come first: it commits renderables added since the last tick, and without it Draw
// would paint none of them.
void Tick(Point view = {0, 0}) {
    RGBA buffer;
    PreDraw();
    GlobalDrawStack()->Draw(buffer, view, 640, 480);
}

TEST(RenderDrawStack, DefaultIsOneDynamicHeapWhereTheIndexIsTheLayer) {
    PaintLog log;
    ResetDrawStack();
    ASSERT_EQ(GlobalDrawStack()->Len(), 1u);
    auto r = NewRecording("r", log);
    auto added = Draw(r, 7);
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, r);
    // On the one-entry default stack, index 7 is still accepted, and it becomes the renderable's
    // layer.
    EXPECT_EQ(r->GetLayer(), 7);
}

TEST(RenderDrawStack, DrawChecksItsArguments) {
    PaintLog log;
    InstallGameStack();
    struct Case {
        std::shared_ptr<Renderable> r;
        int index;
        std::string error;
    };
    // The game stack has six entries, so index 6 is one past the top and -1 is below the bottom.
    const Case cases[] = {
        {nullptr, 2, "Tried to draw nil"},
        {NewRecording("r", log), 6, "Layer does not exist on stack"},
        {NewRecording("r", log), -1, "Layer does not exist on stack"},
    };
    for (const Case& c : cases) {
        auto result = Draw(c.r, c.index);
        ASSERT_FALSE(result) << c.index;
        EXPECT_EQ(result.error().Message(), c.error);
    }
    // The rate counters take nothing, and that is no error.
    for (int index : {4, 5}) {
        auto result = Draw(NewRecording("r", log), index);
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, nullptr);
    }
}

TEST(RenderDrawStack, EntriesPaintBottomToTopAndRenderablesKeepTheirLayers) {
    PaintLog log;
    InstallGameStack();
    auto hud = NewRecording("hud", log, 1, 1, 0);
    auto high = NewRecording("world120", log, 10, 10, 120);
    auto floor = NewRecording("floor", log, 10, 10);
    ASSERT_TRUE(Draw(hud, 3));
    ASSERT_TRUE(Draw(high, 2));
    ASSERT_TRUE(Draw(floor, 0));
    Tick();
    auto low = NewRecording("world50", log, 10, 10, 50);
    ASSERT_TRUE(Draw(low, 2));
    // world50 was added after the tick had run, so it first paints next tick; entries paint in
    // stack order: composite 0, dynamic heap 2, static heap 3.
    EXPECT_EQ(log.Take(), (Lines{"floor@10,10", "world120@10,10", "hud@1,1"}));
    Tick(Point{5, 5});
    // The dynamic heap paints relative to the view, (10,10) minus (5,5), while the static hud
    // stays at (1,1); world50 precedes world120 by layer.
    EXPECT_EQ(log.Take(), (Lines{"floor@5,5", "world50@5,5", "world120@5,5", "hud@1,1"}));
    // On this stack the index only chose the entry: the renderable keeps the layer it was made
    // with.
    EXPECT_EQ(high->GetLayer(), 120);
}

TEST(RenderDrawStack, ResetGivesFreshEntriesOfTheSameKinds) {
    PaintLog log;
    InstallGameStack();
    ASSERT_TRUE(Draw(NewRecording("drawn", log), 2));
    Tick();
    ASSERT_TRUE(Draw(NewRecording("pending", log), 3));
    auto before = GlobalDrawStack();
    ResetDrawStack();
    Tick();
    // pending was never committed: the reset replaced the entries before another PreDraw, so the
    // second tick on the fresh entries painted nothing.
    EXPECT_EQ(log.Take(), (Lines{"drawn@0,0"}));  // only the first tick painted
    auto after = GlobalDrawStack();
    ASSERT_EQ(after->Len(), 6u);
    // Compares the shared pointers: reset installs a new stack object rather than emptying the old
    // one.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->String(),
              "DrawStack{CompositeR{} CompositeR{} RenderableHeap{dynamic} RenderableHeap{static} Ignoring Ignoring}");
}

TEST(RenderDrawStack, DrawForTimeUndrawsAfterTheDelay) {
    PaintLog log;
    InstallGameStack();
    auto tracer = NewRecording("tracer", log, 0, 0, 48);
    ASSERT_TRUE(DrawForTime(tracer, 2, 20ms));
    // -1000 is the layer that UnDraw sets; Eventually polls because the undraw runs on a delayed
    // call.
    EXPECT_TRUE(testsupport::Eventually([&] { return tracer->GetLayer() == -1000; }));
    Tick();
    // The tick drops the marked tracer before painting, so nothing of it is drawn.
    EXPECT_EQ(log.Take(), Lines{});
}

TEST(RenderDrawStack, SceneEndCancelsUndrawAfter) {
    PaintLog log;
    auto r = NewRecording("r", log, 0, 0, 9);
    UndrawAfter(r, 30ms);
    // Ending the scene epoch cancels the undraw still waiting from UndrawAfter, so r's layer stays
    // 9.
    EndSceneEpoch();
    // Long enough for the delayed call to have fired had it not been cancelled.
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(r->GetLayer(), 9);
}

TEST(RenderDebugMap, StoresReplacesAndFinds) {
    PaintLog log;
    auto first = NewRecording("first", log);
    auto second = NewRecording("second", log);
    UpdateDebugMap("psight", first);
    // A second update under the same key replaces the first renderable.
    UpdateDebugMap("psight", second);
    EXPECT_EQ(GetDebugRenderable("psight"), std::make_pair(std::shared_ptr<Renderable>(second), true));
    // An unknown key yields a null renderable and false.
    EXPECT_EQ(GetDebugRenderable("nothing"), std::make_pair(std::shared_ptr<Renderable>(), false));
}

}  // namespace
}  // namespace zarn::render
