/*
 * Checks CompositeR, a list of renderables that acts both as a per-frame draw entry and as a
 * renderable itself. As an entry, it is ticked with PreDraw then draw: it paints members in add
 * order, culls those outside the view and drops undrawn ones. When it drops one, the last live
 * member moves into the gap. As a renderable, it paints every member offset by its own position.
 * UnDraw marks the list and its members, and on a draw stack additions wait for the next PreDraw.
 */
#include "zarn/render/composite_r.h"

#include <gtest/gtest.h>

#include "zarn/render/drawstack.h"
#include "zarn/render/heap.h"
#include "zarn/render/recording.h"

namespace zarn::render {
namespace {

using testing::Lines;
using testing::NewRecording;
using testing::PaintLog;

// A tick is one frame, PreDraw then draw with a view origin and size. The buffer can stay empty
// because the recordings only log each paint as name@x,y.
void Tick(Addable& entry, Point view = {0, 0}, int w = 640, int h = 480) {
    RGBA buffer;
    entry.PreDraw();
    entry.draw(buffer, view, w, h);
}

TEST(RenderCompositeR, PaintsInAddOrderAndFillsGapsFromTheEnd) {
    PaintLog log;
    CompositeR list(0, 0);
    auto a = NewRecording("A", log);
    auto b = NewRecording("B", log);
    auto c = NewRecording("C", log);
    auto d = NewRecording("D", log);
    // Each member is added with layer 99.
    for (auto& r : {a, b, c, d}) list.Add(r, 99);
    EXPECT_EQ(a->GetLayer(), 0) << "the layer argument is ignored";
    Tick(list);
    EXPECT_EQ(log.Take(), (Lines{"A@0,0", "B@0,0", "C@0,0", "D@0,0"}));

    a->UnDraw();
    Tick(list);
    // A was undrawn, so the last member D moved into A's slot, which changes the paint order to D,
    // B, C.
    EXPECT_EQ(log.Take(), (Lines{"D@0,0", "B@0,0", "C@0,0"}));

    // Removing the last live member while the one swapped in is also
    // removed keeps looking until a live one fills the gap.
    d->UnDraw();
    c->UnDraw();
    Tick(list);
    EXPECT_EQ(log.Take(), (Lines{"B@0,0"}));
    EXPECT_EQ(list.Members().size(), 1u);

    b->UnDraw();
    // Adding a null pointer adds no member, so once B is dropped the list is empty.
    list.Add(nullptr, 0);
    Tick(list);
    EXPECT_EQ(log.Take(), Lines{});
    EXPECT_TRUE(list.Members().empty());
}

TEST(RenderCompositeR, AsAnEntryCullsMembersAndIgnoresItsOwnPosition) {
    PaintLog log;
    CompositeR list(1000, 1000);
    list.Add(NewRecording("in", log, 30, 20), 0);
    list.Add(NewRecording("out", log, 200, 20), 0);
    // Members are drawn relative to the view origin (10, 10) and not to the list's own (1000,
    // 1000): "in" at 30, 20 paints at 20, 10. "out" at x = 200 lies past the 64-wide view, so it
    // is culled but stays a member.
    Tick(list, Point{10, 10}, 64, 48);
    EXPECT_EQ(log.Take(), (Lines{"in@20,10"}));
    EXPECT_EQ(list.Members().size(), 2u);
}

TEST(RenderCompositeR, AsARenderablePaintsEveryMemberAtItsPosition) {
    PaintLog log;
    CompositeR group(100, 50, 3);
    auto a = NewRecording("a", log, 1, 2);
    auto gone = NewRecording("gone", log, 5000, 5000);
    group.Add(a, 0);
    group.Add(gone, 0);
    RGBA buffer;
    gone->UnDraw();  // neither culled nor skipped here
    group.Draw(buffer);
    // Each member paints at its own position plus the group's (100, 50): a at 1, 2 lands on 101,
    // 52.
    EXPECT_EQ(log.Take(), (Lines{"a@101,52", "gone@5100,5050"}));
    // DrawOffset adds its offset on top of the group position: 101 - 100 = 1 and 52 + 10 = 62.
    group.DrawOffset(buffer, -100, 10);
    EXPECT_EQ(log.Take(), (Lines{"a@1,62", "gone@5000,5060"}));
    EXPECT_EQ(group.GetDims(), (Dims{6, 6}));
    EXPECT_EQ(group.String(), "CompositeR{a\ngone\n}");
}

TEST(RenderCompositeR, UnDrawMarksItselfAndEveryMember) {
    PaintLog log;
    CompositeR group(0, 0, 3);
    auto a = NewRecording("a", log, 0, 0, 7);
    group.Add(a, 0);
    group.PreDraw();
    group.UnDraw();
    // UnDraw sets the undraw layer, -1000, on the group and on each member, even one that was at
    // layer 7.
    EXPECT_EQ(group.GetLayer(), -1000);
    EXPECT_EQ(a->GetLayer(), -1000);
}

// An inventory page: a group made holding its members, with one more added
// later, drawn on the HUD heap as one renderable and undrawn as one.
TEST(RenderCompositeR, AGroupInsideAHeapIsDrawnAndUndrawnAsOne) {
    PaintLog log;
    auto a = NewRecording("a", log, 1, 2);
    auto b = NewRecording("b", log, 3, 4);
    // The group is built holding a and b, and c is added afterwards.
    auto page = std::make_shared<CompositeR>(100, 50, 7, std::vector<std::shared_ptr<Renderable>>{a, b});
    auto c = NewRecording("c", log, 5, 6);
    page->Add(c, 0);
    auto hud = NewHeap(true);
    hud->Add(page, 7);
    Tick(*hud);
    EXPECT_EQ(log.Take(), (Lines{"a@101,52", "b@103,54", "c@105,56"}));

    page->UnDraw();
    Tick(*hud);
    EXPECT_EQ(log.Take(), Lines{});
    // Undrawing the page reaches all three members, including the one added after construction.
    for (const auto& member : {a, b, c}) EXPECT_EQ(member->GetLayer(), UndrawLayer);
    page->SetLayer(7);
    Tick(*hud);
    // Restoring the layer does not bring the page back, because the heap dropped it on the undrawn
    // tick.
    EXPECT_EQ(log.Take(), Lines{}) << "the heap let go of it";
}

// On a draw stack the list takes additions at its next PreDraw, and an
// UnDraw reaches the members still waiting for it.
TEST(RenderCompositeR, AStackEntryTakesAdditionsAtItsNextPreDraw) {
    PaintLog log;
    auto floor = std::make_shared<CompositeR>(0, 0);
    DrawStack stack({floor});
    floor->Add(NewRecording("a", log, 1, 2), 0);
    RGBA buffer;
    floor->Draw(buffer);
    // On a stack, Add only queues the member until the stack's next PreDraw.
    EXPECT_EQ(log.Take(), Lines{}) << "not a member before PreDraw";
    stack.PreDraw();
    floor->Draw(buffer);
    EXPECT_EQ(log.Take(), (Lines{"a@1,2"}));

    auto pending = NewRecording("pending", log, 0, 0, 5);
    floor->Add(pending, 0);
    floor->UnDraw();
    // UnDraw also marks a member still queued and not yet taken in.
    EXPECT_EQ(pending->GetLayer(), UndrawLayer);
}

TEST(RenderCompositeR, CopySharesThePositionButNotTheMembers) {
    PaintLog log;
    CompositeR list(4, 5, 2);
    list.Add(NewRecording("a", log), 0);
    Tick(list);
    // Copy gives a CompositeR with the source's layer but no members.
    auto copy = std::dynamic_pointer_cast<CompositeR>(list.Copy());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->Members().empty());
    EXPECT_EQ(copy->GetLayer(), 2);
    list.SetPos(40, 50);
    // The copy shares the source's position, so moving the source moves the copy.
    EXPECT_EQ(copy->GetX(), 40);
    EXPECT_EQ(copy->GetY(), 50);
}

}  // namespace
}  // namespace zarn::render
