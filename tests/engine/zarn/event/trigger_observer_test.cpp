/*
 * Checks that an observer set with SetTriggerObserver is called for each dispatch, whether global,
 * here or to one id, with its name and payload, and for none after it is cleared. Observed records
 * each call as name=value; Add and Seen share seen_ under mutex_, so recording from another thread
 * and reading in the test do not race.
 */
#include "zarn/event/trigger_observer.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "zarn/event/bus_fixture.h"

namespace zarn::event {
namespace {

using testing::BusTest;
using testing::Dispatch;
using testing::NewThing;

class Observed : public BusTest {
protected:
    void TearDown() override {
        // Clears the observer, whose lambda captures this, before the fixture goes away.
        SetTriggerObserver({});
        BusTest::TearDown();
    }
    void Add(std::string_view name, const std::any& payload) {
        // Yields null for an empty or non-int payload, recorded as "?", as in "NoPayload=?".
        const int* value = std::any_cast<int>(&payload);
        std::lock_guard lock(mutex_);
        seen_.push_back(std::string(name) + "=" + (value ? std::to_string(*value) : "?"));
    }
    std::vector<std::string> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> seen_;
};

TEST_F(Observed, SeesEveryDispatchOfEveryFormWithItsPayloadUntilRemoved) {
    auto thing = NewThing();
    std::promise<void> reached;
    thing->id.Bind(
        [&reached](CID, const std::any&) {
            reached.set_value();
            return UnbindHandler;
        },
        "ToOne");
    AwaitApplied();
    SetTriggerObserver([this](std::string_view name, const std::any& payload) { Add(name, payload); });

    Dispatch("Global", 1);  // nothing is bound to it: still seen
    ThisBus()->TriggerHere("Here", 2);
    thing->id.Trigger("ToOne", 3);
    // Waits until the ToOne handler has run before dispatching further.
    reached.get_future().wait();
    Dispatch("NoPayload");
    SetTriggerObserver({});
    Dispatch("Unseen", 4);

    // "Unseen" is absent because the observer was cleared before its dispatch.
    EXPECT_EQ(Seen(), (std::vector<std::string>{"Global=1", "Here=2", "ToOne=3", "NoPayload=?"}));
}

}  // namespace
}  // namespace zarn::event
