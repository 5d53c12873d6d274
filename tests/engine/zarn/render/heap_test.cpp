#include "zarn/render/heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/same_pixels.h"
#include "zarn/render/recording.h"
#include "zarn/render/sprite.h"

namespace zarn::render {
namespace {

using testing::Lines;
using testing::NewRecording;
using testing::PaintLog;
using testing::Recording;

constexpr Point kOrigin{0, 0};

// One draw tick as the draw task runs it.
void Tick(Addable& entry, Point view = kOrigin, int w = 640, int h = 480) {
    RGBA buffer;
    entry.PreDraw();
    entry.draw(buffer, view, w, h);
}

TEST(RenderHeap, AddedIsDrawnFromTheNextTick) {
    PaintLog log;
    RenderableHeap heap(false);
    auto a = NewRecording("a", log, 5, 5);
    EXPECT_EQ(heap.Add(a, 3), a);
    EXPECT_EQ(a->GetLayer(), 3);

    RGBA buffer;
    heap.draw(buffer, kOrigin, 640, 480);  // this tick began before the add
    EXPECT_EQ(log.Take(), Lines{});

    heap.PreDraw();
    heap.Add(NewRecording("b", log, 6, 6), 1);  // mid-tick: waits for the next
    heap.draw(buffer, kOrigin, 640, 480);
    EXPECT_EQ(log.Take(), (Lines{"a@5,5"}));

    Tick(heap);
    EXPECT_EQ(log.Take(), (Lines{"b@6,6", "a@5,5"}));
}

TEST(RenderHeap, RemovalIsByTheLayerMark) {
    PaintLog log;
    RenderableHeap heap(false);
    auto never = NewRecording("never", log);
    auto kept = NewRecording("kept", log);
    auto later = NewRecording("later", log);
    heap.Add(never, 0);
    heap.Add(kept, 0);
    heap.Add(later, 0);
    heap.Add(nullptr, 0);
    never->UnDraw();           // removed before its first tick
    kept->UnDraw();
    kept->SetLayer(10);        // unmarked again before the tick
    Tick(heap);
    EXPECT_EQ(log.Take(), (Lines{"later@0,0", "kept@0,0"}));
    EXPECT_EQ(heap.Len(), 2u);

    later->UnDraw();
    Tick(heap);
    EXPECT_EQ(log.Take(), (Lines{"kept@0,0"}));
    later->SetLayer(5);  // gone for good; only another Add brings it back
    Tick(heap);
    EXPECT_EQ(log.Take(), (Lines{"kept@0,0"}));
    EXPECT_EQ(heap.Len(), 1u);
}

TEST(RenderHeap, PaintsLowerLayersFirstByEachTicksLayers) {
    PaintLog log;
    RenderableHeap heap(false);
    auto high = NewRecording("high", log);
    auto low = NewRecording("low", log);
    auto mid = NewRecording("mid", log);
    auto alsoMid = NewRecording("alsoMid", log);
    heap.Add(high, 120);
    heap.Add(low, 50);
    heap.Add(mid, 80);
    heap.Add(alsoMid, 80);
    Tick(heap);
    EXPECT_EQ(log.Take(), (Lines{"low@0,0", "mid@0,0", "alsoMid@0,0", "high@0,0"}));

    high->SetLayer(-5);
    low->SetLayer(200);
    Tick(heap);
    EXPECT_EQ(log.Take(), (Lines{"high@0,0", "mid@0,0", "alsoMid@0,0", "low@0,0"}));
}

// Many ticks of re-layering, removal, adding and culling against a model:
// each tick the heap paints what a stable sort by this tick's layers of the
// last tick's order paints, newcomers joining at its end.
TEST(RenderHeap, EachTickIsAStableSortOfTheLastTicksOrder) {
    PaintLog log;
    RenderableHeap heap(false);
    std::mt19937 rng(11);
    std::vector<std::shared_ptr<Recording>> order;  // the model: the last tick's order
    int made = 0;
    const auto add = [&] {
        const std::string name = "r" + std::to_string(made);
        // Every third lies out of view: ordered all the same, never painted.
        auto r = NewRecording(name, log, made % 3 == 0 ? 1000 : 0, 0);
        ++made;
        heap.Add(r, static_cast<int>(rng() % 4));
        order.push_back(r);
    };
    for (int i = 0; i < 12; ++i) add();
    for (int tick = 0; tick < 40; ++tick) {
        for (const auto& r : order) {
            switch (rng() % 6) {
                case 0: r->SetLayer(static_cast<int>(rng() % 4)); break;
                case 1: if (tick % 4 == 3) r->UnDraw(); break;
                default: break;
            }
        }
        if (tick % 3 == 0) add();
        Tick(heap);
        std::erase_if(order, [](const auto& r) { return r->GetLayer() == UndrawLayer; });
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a->GetLayer() < b->GetLayer(); });
        Lines expected;
        for (const auto& r : order) {
            if (r->GetX() == 0) expected.push_back(r->String() + "@0,0");
        }
        ASSERT_EQ(log.Take(), expected) << "tick " << tick;
        ASSERT_EQ(heap.Len(), order.size()) << "tick " << tick;
    }
}

TEST(RenderHeap, DynamicHeapCullsExactlyAtTheScreenEdges) {
    // Screen 64 x 48 at view (100, 50); renderables are 10 x 10.
    struct Case {
        double x, y;
        bool drawn;
    };
    const Case cases[] = {
        {90, 60, false},   // right edge at view.x
        {91, 60, true},
        {163, 60, true},   // last column of the screen
        {164, 60, false},  // at view.x + width
        {120, 40, false},  // bottom edge at view.y
        {120, 41, true},
        {120, 97, true},
        {120, 98, false},
        {90.9, 60, false},  // truncated to 90
        {163.9, 60, true},  // truncated to 163
    };
    for (const Case& c : cases) {
        PaintLog log;
        RenderableHeap heap(false);
        heap.Add(NewRecording("r", log, c.x, c.y), 0);
        Tick(heap, Point{100, 50}, 64, 48);
        const auto lines = log.Take();
        EXPECT_EQ(lines.size(), c.drawn ? 1u : 0u) << c.x << "," << c.y;
        EXPECT_EQ(heap.Len(), 1u) << "culled renderables stay";
    }
}

TEST(RenderHeap, CulledIsKeptAndPaintedRelativeToTheView) {
    PaintLog log;
    RenderableHeap heap(false);
    heap.Add(NewRecording("r", log, 200, 100), 0);
    Tick(heap, Point{210, 0}, 64, 48);
    EXPECT_EQ(log.Take(), Lines{});
    Tick(heap, Point{150, 90}, 64, 48);
    EXPECT_EQ(log.Take(), (Lines{"r@50,10"}));
}

TEST(RenderHeap, StaticHeapPaintsScreenPositionsWhateverTheView) {
    PaintLog log;
    RenderableHeap heap(true);
    heap.Add(NewRecording("hud", log, 5, 7), 0);
    heap.Add(NewRecording("off", log, 5000, 7), 1);
    Tick(heap, Point{3000, 3000}, 64, 48);
    EXPECT_EQ(log.Take(), (Lines{"hud@5,7", "off@5000,7"}));
}

TEST(RenderHeap, ReplaceAddsTheNewAndMarksTheOld) {
    PaintLog log;
    RenderableHeap heap(false);
    auto old = NewRecording("old", log);
    heap.Add(old, 0);
    Tick(heap);
    log.Take();
    auto fresh = NewRecording("new", log);
    heap.Replace(old, fresh, 4);
    EXPECT_EQ(old->GetLayer(), -1000);
    EXPECT_EQ(fresh->GetLayer(), 4);
    Tick(heap);
    EXPECT_EQ(log.Take(), (Lines{"new@0,0"}));
}

// The heap keeps its own copies of a sprite's vector record and image
// between ticks; whichever way the position or the image changes, the next
// tick culls and paints the sprite exactly as it paints itself.
TEST(RenderHeap, SpritesArePaintedAsTheyPaintThemselvesAfterEveryKindOfChange) {
    RGBA small(4, 4);
    small.Fill(Color{200, 0, 0, 255});
    RGBA large(12, 12);
    large.Fill(Color{0, 0, 200, 128});
    struct Case {
        const char* name;
        std::function<void(Sprite&, const physics::Vector& body)> change;
        bool painted;
    };
    const Case cases[] = {
        {"unchanged", [](Sprite&, const physics::Vector&) {}, true},
        {"the shared cells written through another vector",
         [](Sprite&, const physics::Vector& body) { body.SetPos(40.5, 30.75); }, true},
        {"the shared cells moved out of view", [](Sprite&, const physics::Vector& body) { body.SetPos(-30, 20); },
         false},
        {"a new vector record", [](Sprite& s, const physics::Vector&) { s.SetVec(physics::NewVector(50.5, 10.25)); },
         true},
        {"SetPos", [](Sprite& s, const physics::Vector&) { s.SetPos(7.5, 9); }, true},
        // Missing cells read as 0: only the offsets remain.
        {"a vector record without cells",
         [](Sprite& s, const physics::Vector&) { s.SetVec(physics::Vector(nullptr, nullptr, 9, 7)); }, true},
        {"a larger image", [&](Sprite& s, const physics::Vector&) { s.SetRGBA(large); }, true},
        // A 4 x 4 box at (0, 5) ends left of the view; a 12 x 12 one reaches in.
        {"a larger image reaching into view",
         [&](Sprite& s, const physics::Vector& body) {
             body.SetPos(-3, 2);
             s.SetRGBA(large);
         },
         true},
        {"no image", [](Sprite& s, const physics::Vector&) { s.SetRGBA(std::nullopt); }, false},
    };
    constexpr Point kView{8, 6};
    for (const Case& c : cases) {
        const physics::Vector body = physics::NewVector(20, 20);
        auto sprite = std::make_shared<Sprite>(body.Attach(body, 3, 3), 0, small);
        RenderableHeap heap(false);
        heap.Add(sprite, 0);
        RGBA buffer(64, 48);
        heap.PreDraw();
        heap.draw(buffer, kView, 64, 48);

        c.change(*sprite, body);
        RGBA painted(64, 48);
        heap.draw(painted, kView, 64, 48);
        RGBA expected(64, 48);
        sprite->DrawOffset(expected, -kView.x, -kView.y);
        EXPECT_TRUE(testsupport::SamePixels(painted, expected)) << c.name;
        EXPECT_EQ(!testsupport::SamePixels(painted, RGBA(64, 48)), c.painted) << c.name;
    }
}

TEST(RenderHeap, CopyIsEmptyWithTheSameKind) {
    PaintLog log;
    RenderableHeap heap(true);
    heap.Add(NewRecording("r", log), 0);
    auto copy = std::dynamic_pointer_cast<RenderableHeap>(heap.Copy());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->IsStatic());
    Tick(*copy);
    EXPECT_EQ(copy->Len(), 0u);
    EXPECT_EQ(log.Take(), Lines{});
}

}  // namespace
}  // namespace zarn::render
