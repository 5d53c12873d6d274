#include "zarn/event/pending.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bus_fixture.h"

namespace zarn::event {
namespace {

using testing::BusTest;
using testing::Calls;
using testing::Dispatch;
using testing::LogCapture;
using testing::Names;
using testing::NewThing;

// Keeps a dispatch open, and so the worker out, while requests pile up:
// everything requested in the meantime is applied in one pass.
class HeldDispatch {
public:
    HeldDispatch() {
        GlobalBind(
            [this](CID, const std::any&) {
                entered_.set_value();
                release_.get_future().wait();
                return 0;
            },
            "Hold");
        AwaitApplied();
        done_ = ThisBus()->TriggerBack("Hold");
        entered_.get_future().wait();
    }
    void Release() {
        release_.set_value();
        done_.wait();
    }

private:
    std::promise<void> entered_;
    std::promise<void> release_;
    std::future<void> done_;
};

struct OrderCase {
    const char* what;
    std::function<void(CID, Calls&)> requests;  // made while the worker is held out
    Names after;
};

class FixedOrder : public BusTest, public ::testing::WithParamInterface<OrderCase> {};

// Within one pass: rebinds, then unbinds, then unbind-alls, then binds,
// whatever order the requests came in.
TEST_P(FixedOrder, RequestsWaitingTogetherApplyInTheFixedOrder) {
    auto thing = NewThing();
    Calls calls;
    thing->id.Bind(calls.Handler("old"), "Ping");
    AwaitApplied();

    HeldDispatch hold;
    GetParam().requests(thing->id, calls);
    hold.Release();
    AwaitApplied();
    Dispatch("Ping");
    EXPECT_EQ(calls.Take(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedOrder,
    ::testing::Values(OrderCase{"BindThenUnbindAll",
                                [](CID id, Calls& c) {
                                    id.Bind(c.Handler("new"), "Ping");
                                    id.UnbindAll();
                                },
                                {"new"}},
                      OrderCase{"UnbindAllThenBind",
                                [](CID id, Calls& c) {
                                    id.UnbindAll();
                                    id.Bind(c.Handler("new"), "Ping");
                                },
                                {"new"}},
                      OrderCase{"BindThenRebind",
                                [](CID id, Calls& c) {
                                    id.Bind(c.Handler("extra"), "Ping");
                                    id.UnbindAllAndRebind({c.Handler("rebound")}, {"Ping"});
                                },
                                {"rebound", "extra"}},
                      OrderCase{"RebindThenUnbindAll",
                                [](CID id, Calls& c) {
                                    id.UnbindAllAndRebind({c.Handler("rebound")}, {"Ping"});
                                    id.UnbindAll();
                                },
                                {}},
                      OrderCase{"UnbindSlotThenRebind",
                                [](CID id, Calls& c) {
                                    // The slot unbind comes after the rebind
                                    // and so removes the rebound handler.
                                    Binding{{{"Ping", id}, 0}, 0}.Unbind();
                                    id.UnbindAllAndRebind({c.Handler("rebound")}, {"Ping"});
                                },
                                {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BusTest, RebindReplacesEveryHandlerOfTheCaller) {
    auto thing = NewThing();
    auto other = NewThing();
    Calls calls;
    thing->id.Bind(calls.Handler("oldFrame1"), "EnterFrame");
    thing->id.Bind(calls.Handler("oldFrame2"), "EnterFrame");
    thing->id.Bind(calls.Handler("oldOther"), "Other");
    other->id.Bind(calls.Handler("neighbour"), "onHit");
    AwaitApplied();

    thing->id.UnbindAllAndRebind({calls.Handler("frame"), calls.Handler("hit")}, {"EnterFrame", "onHit"});
    AwaitApplied();
    for (const char* name : {"EnterFrame", "onHit", "Other"}) Dispatch(name);
    EXPECT_EQ(calls.Take(), (Names{"frame", "hit", "neighbour"}));
}

// However the worker's passes fall between the dispatches, every dispatch
// finds exactly one of the caller's handlers: never none, never two.
TEST_F(BusTest, RebindNeverLeavesACallerWithoutHandlersWhileTriggersRun) {
    auto thing = NewThing();
    std::atomic<int> calls{0};
    std::atomic<int> lastGeneration{-1};
    auto generation = [&](int g) -> Bindable {
        return [&, g](CID, const std::any&) {
            ++calls;
            lastGeneration = g;
            return 0;
        };
    };
    thing->id.Bind(generation(0), "Tick");
    AwaitApplied();

    constexpr int kRebinds = 300;
    // Whether a rebind lands between two dispatches is up to the scheduler: a
    // loaded machine can apply them all before the first dispatch. Such a
    // round proves nothing about the interleaving, so rounds (each checked in
    // full) repeat until one interleaves.
    bool interleaved = false;
    for (int round = 0; round < 20 && !interleaved; ++round) {
        std::atomic<bool> rebinding{true};
        std::thread rebinder([&] {
            for (int g = 1; g <= kRebinds; ++g) {
                thing->id.UnbindAllAndRebind({generation(g)}, {"Tick"});
                std::this_thread::yield();
            }
            rebinding = false;
        });
        int dispatches = 0;
        int wrong = 0;
        std::set<int> seen;
        while (rebinding.load() || dispatches < 50) {
            Dispatch("Tick");
            ++dispatches;
            if (calls.exchange(0) != 1) ++wrong;
            seen.insert(lastGeneration.load());
        }
        rebinder.join();
        EXPECT_EQ(wrong, 0) << "of " << dispatches << " dispatches";
        AwaitApplied();
        Dispatch("Tick");
        EXPECT_EQ(calls.exchange(0), 1);
        EXPECT_EQ(lastGeneration.load(), kRebinds);
        interleaved = seen.size() > 1;
    }
    EXPECT_TRUE(interleaved);  // the rebinds really landed between dispatches
}

TEST_F(BusTest, RebindWithListsOfDifferentLengthsIsRefused) {
    auto thing = NewThing();
    Calls calls;
    thing->id.Bind(calls.Handler("kept"), "Ping");
    AwaitApplied();
    LogCapture log;
    thing->id.UnbindAllAndRebind({calls.Handler("a"), calls.Handler("b")}, {"Ping"});
    AwaitApplied();
    Dispatch("Ping");
    EXPECT_EQ(calls.Take(), Names{"kept"});
    EXPECT_TRUE(log.Contains("rebind refused"));
}

// Every kind of request for an identifier of an ended scene is dropped, even
// though its index now belongs to a live entity.
TEST_F(BusTest, RequestsForAnIdentifierOfAnEndedSceneAreIgnored) {
    auto old = NewThing();
    ResetEntities();
    auto fresh = NewThing();
    ASSERT_EQ(old->id.Index(), fresh->id.Index());
    Calls calls;
    fresh->id.Bind(calls.Handler("fresh"), "Ping");
    AwaitApplied();

    LogCapture log(dlog::LogLevel::Verbose);
    old->id.UnbindAll();
    old->id.UnbindAllAndRebind({calls.Handler("stale")}, {"Ping"});
    old->id.Bind(calls.Handler("stale"), "Ping");
    Binding{{{"Ping", old->id}, 0}, 0}.Unbind();
    old->id.Trigger("Ping");
    ForgetEntity(old->id);
    AwaitApplied();
    Dispatch("Ping");
    EXPECT_EQ(calls.Take(), Names{"fresh"});
    EXPECT_EQ(fresh->id.E(), fresh);
    for (const char* what : {"ignoring unbind-all", "ignoring rebind", "ignoring bind", "ignoring unbind",
                             "ignoring trigger of Ping"}) {
        EXPECT_TRUE(log.Contains(what)) << what;
    }
}

// A request made in time but applied after the table was reset is dropped
// by the worker.
TEST_F(BusTest, RequestsThatOutliveTheirSceneAreDroppedWhenApplied) {
    auto old = NewThing();
    Calls calls;
    LogCapture log(dlog::LogLevel::Verbose);
    HeldDispatch hold;
    old->id.Bind(calls.Handler("stale"), "Ping");
    ResetEntities();
    auto fresh = NewThing();
    EXPECT_EQ(fresh->id.Index(), old->id.Index());
    hold.Release();
    AwaitApplied();
    EXPECT_TRUE(log.Contains("ignoring bind for identifier 1 from an ended scene"));
    Dispatch("Ping");
    EXPECT_EQ(calls.Take(), Names{});
}

}  // namespace
}  // namespace zarn::event
