#include "zarn/event/bus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "bus_fixture.h"

namespace zarn::event {
namespace {

using namespace std::chrono_literals;
using testing::BusTest;
using testing::Calls;
using testing::Dispatch;
using testing::Names;
using testing::NewThing;

using Quiet = BusTest;

struct HopCase {
    const char* name;
    std::function<void(CID, std::string)> trigger;  // how a handler starts the next event
};

// "First" starts "Second", which starts "Third", which records: by the time
// AwaitIdle returns the whole chain has run, whichever way each hop starts.
TEST_F(Quiet, AwaitIdleReturnsOnceTheEventsHandlersStartedHaveRun) {
    const HopCase cases[] = {
        {"Trigger", [](CID, std::string name) { ThisBus()->Trigger(std::move(name)); }},
        {"TriggerBack", [](CID, std::string name) { (void)ThisBus()->TriggerBack(std::move(name)); }},
        {"a caller's Trigger", [](CID id, std::string name) { id.Trigger(std::move(name)); }},
    };
    for (const HopCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetBus();
        auto thing = NewThing();
        Calls calls;
        auto hop = [&c](std::string next) -> Bindable {
            return [&c, next](CID id, const std::any&) {
                c.trigger(id, next);
                return 0;
            };
        };
        thing->id.Bind(hop("Second"), "First");
        thing->id.Bind(hop("Third"), "Second");
        thing->id.Bind(calls.Handler("third"), "Third");
        AwaitApplied();

        Trigger("First");
        AwaitIdle();
        EXPECT_EQ(calls.Take(), Names{"third"});
    }
}

// A bind waiting since before the trigger and one a handler asks for are
// both in place once AwaitIdle returns.
TEST_F(Quiet, AwaitIdleReturnsOnceEveryBindingRequestIsApplied) {
    Calls calls;
    GlobalBind(
        [&calls](CID, const std::any&) {
            GlobalBind(calls.Handler("late"), "Late");
            return UnbindHandler;
        },
        "First");
    AwaitApplied();

    GlobalBind(calls.Handler("early"), "Early");
    Trigger("First");
    AwaitIdle();
    Dispatch("Early");
    Dispatch("Late");
    EXPECT_EQ(calls.Take(), (Names{"early", "late"}));
}

// With nothing under way it returns at once. A reset while a dispatch runs
// waits for that dispatch, and so does AwaitIdle; afterwards the count
// starts from nothing again.
TEST_F(Quiet, AwaitIdleWaitsOutADispatchAcrossAReset) {
    AwaitIdle();

    std::promise<void> entered;
    std::promise<void> release;
    GlobalBind(
        [&](CID, const std::any&) {
            entered.set_value();
            release.get_future().wait();
            return 0;
        },
        "Hold");
    AwaitApplied();
    Trigger("Hold");
    entered.get_future().wait();

    auto idle = std::async(std::launch::async, [] { AwaitIdle(); });
    std::thread reset([] { ResetBus(); });
    EXPECT_EQ(idle.wait_for(0s), std::future_status::timeout) << "the held dispatch still runs";
    release.set_value();
    idle.get();
    reset.join();
    AwaitIdle();
}

}  // namespace
}  // namespace zarn::event
