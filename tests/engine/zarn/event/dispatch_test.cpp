#include "zarn/event/bus.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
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

// Lets `needed` handlers meet. The wait is bounded only so that a dispatch
// that runs them one after another fails instead of hanging.
class Rendezvous {
public:
    explicit Rendezvous(int needed) : needed_(needed) {}

    bool Arrive() {
        std::unique_lock lock(mutex_);
        ++arrived_;
        all_.notify_all();
        return all_.wait_for(lock, std::chrono::seconds(30), [this] { return arrived_ >= needed_; });
    }

    void Reset() {
        std::lock_guard lock(mutex_);
        arrived_ = 0;
    }

private:
    std::mutex mutex_;
    std::condition_variable all_;
    int needed_;
    int arrived_ = 0;
};

using Dispatching = BusTest;

TEST_F(Dispatching, PrioritiesRunHighestFirstAndOutOfRangeBindsAreRefused) {
    auto thing = NewThing();
    std::mutex mutex;
    std::vector<int> order;
    auto record = [&](int priority) -> Bindable {
        return [&, priority](CID, const std::any&) {
            std::lock_guard lock(mutex);
            order.push_back(priority);
            return 0;
        };
    };
    LogCapture log;
    for (int priority : {5, -1, 32, 0, 1, -32, -5, 33, -33}) {
        ThisBus()->BindPriority(record(priority), BindingOption{{"Order", thing->id}, priority});
    }
    AwaitApplied();
    Dispatch("Order");
    EXPECT_EQ(order, (std::vector<int>{32, 5, 1, 0, -1, -5, -32}));
    EXPECT_TRUE(log.Contains("binding refused: priority 33"));
    EXPECT_TRUE(log.Contains("binding refused: priority -33"));
}

// One caller's default handlers all run at once; the next caller's only
// start when every one of them has returned.
TEST_F(Dispatching, OneCallersHandlersOverlapAndCallersTakeTurns) {
    auto a = NewThing();
    auto b = NewThing();
    Rendezvous meetA(3), meetB(2);
    std::atomic<int> activeA{0}, activeB{0}, metA{0}, metB{0};
    std::atomic<bool> crossed{false};
    auto handler = [&](Rendezvous& meet, std::atomic<int>& mine, std::atomic<int>& other,
                       std::atomic<int>& met) -> Bindable {
        return [&](CID, const std::any&) {
            ++mine;
            if (other.load() > 0) crossed = true;
            if (meet.Arrive()) ++met;
            if (other.load() > 0) crossed = true;
            --mine;
            return 0;
        };
    };
    for (int i = 0; i < 3; ++i) a->id.Bind(handler(meetA, activeA, activeB, metA), "EnterFrame");
    for (int i = 0; i < 2; ++i) b->id.Bind(handler(meetB, activeB, activeA, metB), "EnterFrame");
    AwaitApplied();

    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round) {
        meetA.Reset();
        meetB.Reset();
        Dispatch("EnterFrame", round);
    }
    EXPECT_EQ(metA.load(), 3 * kRounds);
    EXPECT_EQ(metB.load(), 2 * kRounds);
    EXPECT_FALSE(crossed.load());
}

// The dispatch runs the handler in the last slot itself and may take over
// handed-out ones that have not started yet. Two handed-out handlers that
// wait for each other must still meet when the last one returns at once.
TEST_F(Dispatching, HandedOutHandlersThatWaitForEachOtherMeetWhileTheLastReturnsAtOnce) {
    auto thing = NewThing();
    Rendezvous meet(2);
    std::atomic<int> met{0};
    for (int i = 0; i < 2; ++i) {
        thing->id.Bind(
            [&](CID, const std::any&) {
                if (meet.Arrive()) ++met;
                return 0;
            },
            "EnterFrame");
    }
    thing->id.Bind([](CID, const std::any&) { return 0; }, "EnterFrame");
    AwaitApplied();
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        meet.Reset();
        Dispatch("EnterFrame", round);
    }
    EXPECT_EQ(met.load(), 2 * kRounds);
}

// Many frames to many callers, as "EnterFrame" runs: each handler counts
// its calls in a plain integer, and the frame's end must see every count;
// a handler that finds another caller's handler still running means callers
// overlapped. Run under the race detector this checks the hand-over between
// the dispatch, the handler tasks and the one who waits for the frame.
TEST_F(Dispatching, ManyFramesToManyCallersSeeEveryHandlerOnceAndCallersInTurn) {
    constexpr int kCallers = 60;
    constexpr int kFrames = 150;
    std::vector<std::shared_ptr<testing::Thing>> things;
    std::vector<std::unique_ptr<int>> counts;
    std::mutex mutex;  // guards the two below, never the counts
    int runningCaller = 0;
    int running = 0;
    bool overlapped = false;
    for (int i = 0; i < kCallers; ++i) {
        things.push_back(NewThing());
        for (int h = 0; h <= i % 3; ++h) {
            counts.push_back(std::make_unique<int>(0));
            int* count = counts.back().get();
            int caller = i + 1;
            things.back()->id.Bind(
                [&, count, caller](CID, const std::any&) {
                    {
                        std::lock_guard lock(mutex);
                        if (running++ > 0 && runningCaller != caller) overlapped = true;
                        runningCaller = caller;
                    }
                    ++*count;
                    std::lock_guard lock(mutex);
                    --running;
                    return 0;
                },
                "EnterFrame");
        }
    }
    AwaitApplied();
    for (int frame = 0; frame < kFrames; ++frame) {
        Dispatch("EnterFrame", frame);
        // A frame now and then leaves the workers idle long enough to park.
        if (frame % 10 == 9) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    for (const auto& count : counts) EXPECT_EQ(*count, kFrames);
    EXPECT_FALSE(overlapped);
}

// However many default handlers one caller has, and whether the whole bus
// or only that caller is asked, each may wait for all the others: every one
// must get a task to run on, as with a task per handler.
TEST_F(Dispatching, AnyNumberOfOneCallersHandlersCanAllWaitForEachOther) {
    for (const int handlers : {2, 3, 5, 8}) {
        for (const bool callerOnly : {false, true}) {
            ResetBus();
            auto thing = NewThing();
            Rendezvous meet(handlers);
            std::atomic<int> met{0};  // the last thing a handler touches
            for (int i = 0; i < handlers; ++i) {
                thing->id.Bind(
                    [&](CID, const std::any&) {
                        if (meet.Arrive()) ++met;
                        return 0;
                    },
                    "Meet");
            }
            AwaitApplied();
            if (callerOnly) {
                thing->id.Trigger("Meet");
            } else {
                Dispatch("Meet");
            }
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (met.load() < handlers && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_EQ(met.load(), handlers) << handlers << " handlers, caller only: " << callerOnly;
        }
    }
}

struct CodeCase {
    const char* what;
    bool globalReturns;  // which handler answers with the code: g1 or a1
    int code;
    Names secondHit;
};

class ReturnCodes : public BusTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(ReturnCodes, UnbindWhatTheCodeSays) {
    const auto& c = GetParam();
    auto a = NewThing();
    auto b = NewThing();
    Calls calls;
    auto handler = [&](std::string name, int code) -> Bindable {
        return [&calls, name, code](CID, const std::any&) {
            calls.Add(name);
            return code;
        };
    };
    a->id.Bind(handler("a1", c.globalReturns ? 0 : c.code), "Hit");
    a->id.Bind(handler("a2", 0), "Hit");
    a->id.Bind(handler("aOther", 0), "Other");
    b->id.Bind(handler("b1", 0), "Hit");
    GlobalBind(handler("g1", c.globalReturns ? c.code : 0), "Hit");
    GlobalBind(handler("g2", 0), "Hit");
    AwaitApplied();

    Dispatch("Hit");
    EXPECT_EQ(calls.Take(), (Names{"a1", "a2", "b1", "g1", "g2"}));
    AwaitApplied();
    Dispatch("Hit");
    EXPECT_EQ(calls.Take(), c.secondHit);
    Dispatch("Other");
    EXPECT_EQ(calls.Take(), Names{"aOther"});
}

INSTANTIATE_TEST_SUITE_P(Cases, ReturnCodes,
                         ::testing::Values(CodeCase{"CallerUnbindsItself", false, 3, {"a2", "b1", "g1", "g2"}},
                                           CodeCase{"CallerUnbindsItsEvent", false, 2, {"b1", "g1", "g2"}},
                                           CodeCase{"GlobalUnbindsItself", true, 3, {"a1", "a2", "b1", "g2"}},
                                           CodeCase{"GlobalUnbindsEveryCaller", true, 2, {}},
                                           CodeCase{"OtherCodesKeep", false, 1, {"a1", "a2", "b1", "g1", "g2"}}),
                         [](const auto& info) { return std::string(info.param.what); });

// 3 at a priority other than 0 removes that handler, not whatever holds the
// same slot in the default list.
TEST_F(Dispatching, UnbindingItselfAtAHighPriorityLeavesTheDefaultListAlone) {
    Calls calls;
    ThisBus()->BindPriority(
        [&](CID, const std::any&) {
            calls.Add("high");
            return 3;
        },
        BindingOption{{"Hit", CID{}}, 4});
    GlobalBind(
        [&](CID, const std::any&) {
            calls.Add("default");
            return 0;
        },
        "Hit");
    AwaitApplied();
    Dispatch("Hit");
    EXPECT_EQ(calls.Take(), (Names{"high", "default"}));
    AwaitApplied();
    Dispatch("Hit");
    EXPECT_EQ(calls.Take(), Names{"default"});
}

TEST_F(Dispatching, ABindMadeInAHandlerFirstRunsInALaterDispatch) {
    std::atomic<int> lateCalls{0};
    std::atomic<bool> bound{false};
    // At a high priority, so that a bind applied at once would still be seen
    // by the default level of the same dispatch.
    ThisBus()->BindPriority(
        [&](CID, const std::any&) {
            if (!bound.exchange(true)) {
                GlobalBind(
                    [&](CID, const std::any&) {
                        ++lateCalls;
                        return 0;
                    },
                    "EnterFrame");
            }
            return 0;
        },
        BindingOption{{"EnterFrame", CID{}}, 1});
    AwaitApplied();
    Dispatch("EnterFrame", 0);
    EXPECT_EQ(lateCalls.load(), 0);
    AwaitApplied();
    Dispatch("EnterFrame", 1);
    EXPECT_EQ(lateCalls.load(), 1);
}

TEST_F(Dispatching, TriggerBackSignalsEvenWhenNothingIsBound) {
    ThisBus()->TriggerBack("NobodyListens").wait();
    ThisBus()->TriggerBack("NobodyListens", 42).wait();
    SUCCEED();
}

TEST_F(Dispatching, TriggerHereReturnsOnlyOnceEveryHandlerHasRun) {
    Calls calls;
    for (const std::string name : {"first", "second"}) {
        GlobalBind(
            [&calls, name](CID, const std::any& payload) {
                calls.Add(name + std::to_string(std::any_cast<int>(payload)));
                return 0;
            },
            "Ping");
    }
    AwaitApplied();
    ThisBus()->TriggerHere("Ping", 7);
    EXPECT_EQ(calls.Take(), (Names{"first7", "second7"}));
}

TEST_F(Dispatching, HandlersOfAForgottenEntityAreSkipped) {
    auto kept = NewThing();
    auto forgotten = NewThing();
    Calls calls;
    kept->id.Bind(
        [&](CID, const std::any&) {
            calls.Add("kept");
            return 0;
        },
        "Ping");
    forgotten->id.Bind(
        [&](CID, const std::any&) {
            calls.Add("forgotten");
            return 0;
        },
        "Ping");
    AwaitApplied();
    ForgetEntity(forgotten->id);
    Dispatch("Ping");
    EXPECT_EQ(calls.Take(), Names{"kept"});
}

// A dispatch that only asked one caller must not reach the others; the
// asked caller's handler runs last in a full dispatch, so any other handler
// would already have run when it signals.
TEST_F(Dispatching, CallerTriggerReachesThatCallerOnly) {
    auto a = NewThing();
    auto b = NewThing();
    Calls calls;
    std::promise<void> reached;
    ThisBus()->BindPriority(
        [&](CID, const std::any&) {
            calls.Add("a");
            reached.set_value();
            return 0;
        },
        BindingOption{{"Ping", a->id}, -1});
    b->id.Bind(
        [&](CID, const std::any&) {
            calls.Add("b");
            return 0;
        },
        "Ping");
    GlobalBind(
        [&](CID, const std::any&) {
            calls.Add("global");
            return 0;
        },
        "Ping");
    AwaitApplied();
    a->id.Trigger("Ping");
    reached.get_future().wait();
    EXPECT_EQ(calls.Take(), Names{"a"});
}

TEST_F(Dispatching, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    Calls calls;
    ThisBus()->BindPriority([](CID, const std::any&) -> int { throw std::runtime_error("boom"); },
                            BindingOption{{"Hit", CID{}}, 2});
    GlobalBind(
        [&](CID, const std::any&) {
            calls.Add("after");
            return 0;
        },
        "Hit");
    AwaitApplied();
    Dispatch("Hit");
    EXPECT_EQ(calls.Take(), Names{"after"});
    EXPECT_TRUE(log.Contains("ended by exception: boom"));
}

TEST_F(Dispatching, ResetBusDropsBindingsAndWaitingRequests) {
    Calls calls;
    GlobalBind(
        [&](CID, const std::any&) {
            calls.Add("old");
            return 0;
        },
        "Ping");
    AwaitApplied();
    ResetBus();
    Dispatch("Ping");
    EXPECT_EQ(calls.Take(), Names{});
}

// A handler on a replaced bus that unbinds itself speaks of the old bus;
// the slot it names on the new bus belongs to someone else.
TEST_F(Dispatching, ReturnCodesFromAReplacedBusLeaveTheNewBusAlone) {
    Calls calls;
    GlobalBind(
        [&](CID, const std::any&) {
            calls.Add("old");
            return 3;
        },
        "Ping");
    AwaitApplied();
    auto old = ThisBus();
    ResetBus();
    GlobalBind(
        [&](CID, const std::any&) {
            calls.Add("new");
            return 0;
        },
        "Ping");
    AwaitApplied();
    old->TriggerBack("Ping").wait();
    EXPECT_EQ(calls.Take(), Names{"old"});
    AwaitApplied();
    Dispatch("Ping");
    EXPECT_EQ(calls.Take(), Names{"new"});
}

}  // namespace
}  // namespace zarn::event
