/*
 * Tests the services that react to overlaps with the collision tree. Phase tracks which labels
 * touch an entity's space and fires CollisionStart and CollisionStop events. AttachSpace moves a
 * space to a vector plus offsets on every frame. ReactiveSpace runs per-label handlers for each
 * overlapped space, either on tasks or on the caller's task. Frames are driven by dispatching
 * "EnterFrame". Handlers may run on other tasks, so their results are gathered through Seen and
 * waited on before they are checked.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>

#include <chrono>
#include <future>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "collision_fixture.h"
#include "zarn/collision/attach.h"
#include "zarn/collision/phase.h"
#include "zarn/collision/reactive.h"
#include "zarn/collision/tree.h"
#include "zarn/event/event.h"
#include "zarn/physics/vector.h"

namespace zarn::collision {
namespace {

using event::testing::Dispatch;
using testing::CollisionTest;
using testing::Seen;

constexpr Label kTrigger = 4;
constexpr Label kPlayer = 9;

// A level terminal: tracks what enters its trigger area.
class Terminal : public event::Entity, public Phase {
public:
    // Keeps Register's identifier so that spaces can name this entity as their owner and events
    // can be bound on it.
    event::CID Init() override { return id = Register(); }
    event::CID id;
};

// A prop whose box follows its sprite.
class Prop : public event::Entity, public AttachSpace {
public:
    event::CID Init() override { return id = Register(); }
    event::CID id;
};

// Has neither record.
class Plain : public event::Entity {
public:
    event::CID Init() override { return id = Register(); }
    event::CID id;
};

// Calls Init before returning, so the entity's identifier is live before any space names it.
// Without this, the owner checks in Phase and Attach would refuse the space.
template <class T>
std::shared_ptr<T> Registered() {
    auto t = std::make_shared<T>();
    t->Init();
    return t;
}

using CollisionPhase = CollisionTest;

TEST_F(CollisionPhase, StartOnceWhenABodyEntersAndStopOnTheFirstFrameAfterItLeaves) {
    auto terminal = Registered<Terminal>();
    // The area is not added to the tree, so the only label the terminal can see is the player's.
    const Space area = NewFullSpace(0, 0, 32, 32, kTrigger, terminal->id);
    const Space player = NewLabeledSpace(100, 0, 16, 16, kPlayer);
    Add(player);
    Seen<std::pair<std::string, Label>> seen;
    for (const char* name : {"CollisionStart", "CollisionStop"}) {
        terminal->id.Bind(
            [&seen, name = std::string(name)](event::CID, const std::any& payload) {
                if (auto* l = event::Payload<Label>(payload)) seen.Add({name, *l});
                return 0;
            },
            name);
    }
    ASSERT_TRUE(PhaseCollision(area));
    event::AwaitApplied();

    using Step = std::pair<std::string, Label>;
    struct Frame {
        double playerX;
        std::set<Label> touching;
        std::vector<Step> expected;  // every event so far
    };
    // Each frame moves the player and then dispatches one EnterFrame. The area spans x 0 to 32 and
    // the player is 16 wide. At x 20 they overlap on 20 to 32, which starts the contact. At x 32
    // the player begins exactly where the area ends, so they only touch, and that frame already
    // counts as leaving. This is why Stop is expected there rather than at x 200.
    const Frame frames[] = {
        {100, {}, {}},
        {20, {kPlayer}, {{"CollisionStart", kPlayer}}},
        {10, {kPlayer}, {{"CollisionStart", kPlayer}}},
        {4, {kPlayer}, {{"CollisionStart", kPlayer}}},
        {32, {}, {{"CollisionStart", kPlayer}, {"CollisionStop", kPlayer}}},  // touching only
        {200, {}, {{"CollisionStart", kPlayer}, {"CollisionStop", kPlayer}}},
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(::testing::Message() << "player at " << f.playerX);
        UpdateSpace(f.playerX, 0, 16, 16, player);
        Dispatch("EnterFrame");
        // Touching is read as soon as the frame has been dispatched. The events are only waited
        // for, because they are triggered on tasks of their own.
        EXPECT_EQ(terminal->Touching(), f.touching);
        ASSERT_TRUE(seen.WaitFor(f.expected.size()));
    }
    // Events are triggered on tasks of their own: a late extra one would
    // show up in the final count.
    Dispatch("EnterFrame");
    Dispatch("EnterFrame");
    EXPECT_EQ(seen.Values(), frames[std::size(frames) - 1].expected);
    // The tracked space is the one given to PhaseCollision, even though it never entered the tree.
    EXPECT_EQ(terminal->OnCollisionS(), area);
}

TEST_F(CollisionPhase, ATrackedSpaceInTheTreeSeesItsOwnLabelFromTheFirstFrame) {
    auto terminal = Registered<Terminal>();
    const Space area = NewFullSpace(0, 0, 32, 32, kTrigger, terminal->id);
    // Here the area is in the tree, so it overlaps itself and its own label kTrigger shows up on
    // the first frame.
    Add(area);
    ASSERT_TRUE(PhaseCollision(area));
    event::AwaitApplied();
    Dispatch("EnterFrame");
    EXPECT_EQ(terminal->Touching(), std::set<Label>{kTrigger});
}

TEST_F(CollisionPhase, EntitiesWithoutTheRecordAreRefused) {
    auto plain = Registered<Plain>();
    const auto phase = PhaseCollision(NewSpace(0, 0, 4, 4, plain->id));
    ASSERT_FALSE(phase);
    // The error messages are compared word for word, so changing their text breaks this test.
    EXPECT_EQ(phase.error().Message(), "This space's entity does not implement OnCollisionyThing");
    const auto attach = Attach(physics::NewVector(0, 0), NewSpace(0, 0, 4, 4, plain->id));
    ASSERT_FALSE(attach);
    EXPECT_EQ(attach.error().Message(), "This space's entity is not composed of AttachSpace");
    // No entity at all.
    EXPECT_FALSE(Attach(physics::NewVector(0, 0), NewUnassignedSpace(0, 0, 4, 4)));
    EXPECT_FALSE(PhaseCollision(NewUnassignedSpace(0, 0, 4, 4)));
}

using CollisionAttach = CollisionTest;

TEST_F(CollisionAttach, TheSpaceFollowsTheVectorPlusOffsetsEachFrame) {
    auto prop = Registered<Prop>();
    const Space box = NewSpace(0, 0, 8, 6, prop->id);
    const physics::Vector sprite = physics::NewVector(50, 60);
    // The offsets are 2 and 3, so the 8 by 6 box should run from (52, 63) to (60, 69) once a frame
    // has run.
    ASSERT_TRUE(Attach(sprite, box, 2, 3));
    event::AwaitApplied();
    EXPECT_EQ(Tree().Size(), 0);  // nothing moves before the frame

    Dispatch("EnterFrame");
    EXPECT_EQ(box.Bounds(), (rtree::Rect{{52, 63, 0}, {60, 69, 1}}));
    EXPECT_EQ(Tree().Size(), 1);

    sprite.SetPos(-10, 5);
    Dispatch("EnterFrame");
    // After SetPos(-10, 5) the corner is at (-10 + 2, 5 + 3), which is (-8, 8). Keeping the size
    // gives (0, 14). The probe at (-5, 10) lies inside this box.
    EXPECT_EQ(box.Bounds(), (rtree::Rect{{-8, 8, 0}, {0, 14, 1}}));
    EXPECT_EQ(Hits(NewUnassignedSpace(-5, 10, 1, 1)), std::vector<Space>{box});

    // Offsets not given keep their values.
    ASSERT_TRUE(Attach(sprite, box, 10));
    // Get reads the entity's AttachSpace record. offY is still 3 from the earlier Attach.
    EXPECT_EQ(prop->Get().offX, 10);
    EXPECT_EQ(prop->Get().offY, 3);
}

using CollisionReactive = CollisionTest;

TEST_F(CollisionReactive, CallOnHitsAnswersWhetherAnyHandlerRan) {
    const ReactiveSpace feet = NewReactiveSpace(NewLabeledSpace(0, 0, 10, 10, 1));
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Seen<std::string> seen;
    // The handler blocks on released. This lets the test show that the future is not ready until
    // the handler has returned.
    feet.AddOnHit(2, [&](const Space& own, const Space& hit) {
        seen.Add(own.String() + " hit " + hit.String());
        released.wait();
    });

    // Nothing overlapping.
    EXPECT_FALSE(feet.CallOnHits().get());

    // Two overlaps, only one with a handler: true, and only after it returned.
    Add(NewLabeledSpace(5, 5, 10, 10, 2), NewLabeledSpace(-5, -5, 10, 10, 3));
    // feet is not in the tree, so it meets only the label 2 box and the label 3 box. Only label 2
    // has a handler.
    std::future<bool> answer = feet.CallOnHits();
    ASSERT_TRUE(seen.WaitFor(1));
    EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    release.set_value();
    EXPECT_TRUE(answer.get());
    EXPECT_EQ(seen.Values(), std::vector<std::string>{"0.00,0.00,10.00,10.00 hit 5.00,5.00,10.00,10.00"});

    // Overlaps without handlers only.
    const ReactiveSpace bare = NewReactiveSpace(NewLabeledSpace(0, 0, 10, 10, 1));
    EXPECT_FALSE(bare.CallOnHits().get());
    // The same handlers on another space, which meets itself in the tree.
    const ReactiveSpace twin = feet.OnSpace(NewLabeledSpace(100, 100, 4, 4, 2));
    Add(twin);
    EXPECT_TRUE(twin.CallOnHits().get());
    EXPECT_EQ(seen.Values().back(), "100.00,100.00,4.00,4.00 hit 100.00,100.00,4.00,4.00");

    // Waiting here gives the same answers.
    EXPECT_FALSE(bare.CallOnHitsAndWait());
    // A space at (50, 50) overlaps nothing in the tree, so even with feet's handlers the answer is
    // false.
    EXPECT_FALSE(feet.OnSpace(NewLabeledSpace(50, 50, 4, 4, 1)).CallOnHitsAndWait());
    EXPECT_TRUE(twin.CallOnHitsAndWait());
    EXPECT_TRUE(feet.CallOnHitsAndWait());
    // There are four runs in all: the first future, twin's future, twin waiting and feet waiting.
    // Both bare calls and the empty (50, 50) call add nothing.
    EXPECT_EQ(seen.Values().size(), 4u);
}

TEST_F(CollisionReactive, WaitingRunsTheHandlersOnTheCallersTaskPastOneThatThrows) {
    const ReactiveSpace feet = NewReactiveSpace(NewLabeledSpace(0, 0, 10, 10, 1));
    std::vector<std::thread::id> threads;
    std::vector<Label> labels;
    const auto note = [&](Label l) {
        threads.push_back(std::this_thread::get_id());
        labels.push_back(l);
    };
    // This handler throws. The label 3 handler must still run, on this same thread.
    feet.AddOnHit(2, [&](const Space&, const Space&) {
        note(2);
        throw std::runtime_error("broken handler");
    });
    feet.AddOnHit(3, [&](const Space&, const Space&) { note(3); });
    Add(NewLabeledSpace(5, 5, 10, 10, 2), NewLabeledSpace(-5, -5, 10, 10, 3));

    EXPECT_TRUE(feet.CallOnHitsAndWait());
    // Handlers run in no fixed order, so the labels are sorted before they are compared.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<Label>{2, 3}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(2, std::this_thread::get_id()));

    // A throw is no run: with only the broken handler to call, no handler ran.
    const ReactiveSpace lone = NewReactiveSpace(NewLabeledSpace(100, 100, 4, 4, 1));
    lone.AddOnHit(2, [](const Space&, const Space&) { throw 1; });
    Add(NewLabeledSpace(101, 101, 2, 2, 2));
    EXPECT_FALSE(lone.CallOnHitsAndWait());
}

TEST_F(CollisionReactive, OnlyLabelsWithAHandlerSetNowRunWhereverTheLabelLies) {
    // Labels on both sides of the small ones kept as bits, and negative ones.
    const Label labels[] = {LabelUnassigned, 0, 5, 63, 64, 1000};
    // Every labelled box sits at (5, 5) and is 10 wide, so each one overlaps feet.
    const ReactiveSpace feet = NewReactiveSpace(NewLabeledSpace(0, 0, 10, 10, 7));
    std::vector<Label> ran;
    for (const Label l : labels) {
        feet.AddOnHit(l, [&ran, l](const Space&, const Space&) { ran.push_back(l); });
        Add(NewLabeledSpace(5, 5, 10, 10, l));
    }
    for (const Label l : labels) {
        SCOPED_TRACE(l);
        ran.clear();
        // Giving nullptr removes the handler for that label. The other five labels must still run,
        // and the handler is then put back for the next round.
        feet.AddOnHit(l, nullptr);
        EXPECT_TRUE(feet.CallOnHitsAndWait());
        EXPECT_EQ(std::count(ran.begin(), ran.end(), l), 0);
        EXPECT_EQ(ran.size(), std::size(labels) - 1);
        feet.AddOnHit(l, [&ran, l](const Space&, const Space&) { ran.push_back(l); });
    }
    // Moved off everything, then back onto one space.
    ran.clear();
    // With feet moved to (200, 200) nothing overlaps it yet. The label 63 box added next spans 205
    // to 207, which lies inside feet's 201 to 211.
    EXPECT_FALSE(feet.MoveToAndCallOnHits(200, 200));
    Add(NewLabeledSpace(205, 205, 2, 2, 63));
    EXPECT_TRUE(feet.MoveToAndCallOnHits(201, 201));
    EXPECT_EQ(ran, std::vector<Label>{63});
    EXPECT_EQ(feet.String(), "201.00,201.00,10.00,10.00");
}

// A search's list of hits starts in room on the caller's stack and moves to
// the heap past it. Whatever the count, every overlapped space is met once:
// waiting, on tasks (whose handlers outlive the list), and with each handler
// searching again on the same stack.
TEST_F(CollisionReactive, EveryHitRunsOnceWhateverTheNumberOfHits) {
    // The counts run from one to forty. Each feet box starts at 1 + i * 0.125, so all of them lie
    // within feet's 0 to 10.
    for (const int count : {1, 8, 9, 40}) {
        SCOPED_TRACE(count);
        Clear();
        const ReactiveSpace feet = NewReactiveSpace(NewLabeledSpace(0, 0, 10, 10, 1));
        const ReactiveSpace probe = NewReactiveSpace(NewLabeledSpace(500, 500, 10, 10, 1));
        std::vector<double> xs;
        for (int i = 0; i < count; ++i) {
            xs.push_back(1 + i * 0.125);
            Add(NewLabeledSpace(xs.back(), 1, 2, 2, 2), NewLabeledSpace(501 + i * 0.125, 501, 2, 2, 3));
        }
        std::atomic<int> nested = 0;
        probe.AddOnHit(3, [&](const Space&, const Space&) { ++nested; });
        Seen<double> seen;
        feet.AddOnHit(2, [&](const Space&, const Space& hit) {
            // Each of feet's count hits runs probe's search, which meets its own count boxes. Feet
            // is searched twice, once waiting and once through the future, which gives 2 * count *
            // count nested runs.
            EXPECT_TRUE(probe.CallOnHitsAndWait());
            seen.Add(hit.GetX());
        });

        EXPECT_TRUE(feet.CallOnHitsAndWait());
        EXPECT_TRUE(feet.CallOnHits().get());
        std::vector<double> met = seen.Values();
        std::sort(met.begin(), met.end());
        std::vector<double> twice;
        for (const double x : xs) twice.insert(twice.end(), {x, x});
        EXPECT_EQ(met, twice);
        EXPECT_EQ(nested.load(), 2 * count * count);
    }
}

TEST_F(CollisionReactive, OnIDsPassesBothOwners) {
    const event::CID own = event::CID::Current(5);
    const event::CID other = event::CID::Current(6);
    ReactiveSpace r = NewReactiveSpace(NewFullSpace(0, 0, 10, 10, 1, own));
    std::pair<event::CID, event::CID> got;
    // OnIDs adapts the handler so that it receives the two spaces' owners, own first and then the
    // hit space's owner.
    r.AddOnHit(2, OnIDs([&](event::CID a, event::CID b) { got = {a, b}; }));
    Add(NewFullSpace(5, 5, 10, 10, 2, other));
    EXPECT_TRUE(r.CallOnHits().get());
    EXPECT_EQ(got, std::make_pair(own, other));
}

}  // namespace
}  // namespace zarn::collision
