/*
 * Checks that BindingSet stores named modes as EventMapping values whose eventNames and binds are
 * parallel lists, and that a caller's RebindMapping with a mode replaces every binding it had
 * before, so only the last mode's handlers run.
 */
#include "zarn/event/binding_set.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>

#include "bus_fixture.h"

namespace zarn::event {
namespace {

using testing::BusTest;
using testing::Dispatch;
using testing::NewThing;

// Each handler answers with its own code, so the order of binds can be read back from the call
// results.
Bindable Returns(int code) {
    return [code](CID, const std::any&) { return code; };
}

TEST(BindingSet, FlattensTheMapsInArgumentOrder) {
    BindingSet modes;
    modes.Set("Normal", {{{"KeyDownW", Returns(1)}, {"EnterFrame", Returns(2)}}, {{"KeyDownI", Returns(3)}}});
    const EventMapping* normal = modes.Find("Normal");
    ASSERT_NE(normal, nullptr);
    // Within the first map "EnterFrame" comes before "KeyDownW" though written after it, and the
    // second map's names follow all of the first's.
    EXPECT_EQ(normal->eventNames, (std::vector<std::string>{"EnterFrame", "KeyDownW", "KeyDownI"}));
    ASSERT_EQ(normal->binds.size(), 3u);
    // binds[i] belongs to eventNames[i]: index 0 is EnterFrame's handler, which returns 2.
    EXPECT_EQ(normal->binds[0](CID{}, {}), 2);
    EXPECT_EQ(normal->binds[1](CID{}, {}), 1);
    EXPECT_EQ(normal->binds[2](CID{}, {}), 3);
}

TEST(BindingSet, SettingAModeAgainReplacesItAndUnknownModesFindNothing) {
    BindingSet modes;
    // Set returns the set itself, so the chained second call replaces the "Pause" mode instead of
    // adding to it.
    modes.Set("Pause", {{{"KeyDownP", Returns(1)}}}).Set("Pause", {{{"KeyDownEscape", Returns(2)}}});
    EXPECT_EQ(modes.Find("Pause")->eventNames, std::vector<std::string>{"KeyDownEscape"});
    EXPECT_EQ(modes.Find("Paws"), nullptr);
}

TEST_F(BusTest, RebindMappingSwapsACallersMode) {
    auto player = NewThing();
    std::mutex mutex;
    std::set<std::string> ran;
    auto record = [&](std::string name) -> Bindable {
        // The mutex guards ran, since handlers may run on other tasks.
        return [&, name](CID, const std::any&) {
            std::lock_guard lock(mutex);
            ran.insert(name);
            return 0;
        };
    };
    BindingSet modes;
    modes.Set("Normal", {{{"EnterFrame", record("walk")}, {"KeyDownI", record("openInventory")}}});
    modes.Set("InventoryOn", {{{"KeyDownI", record("closeInventory")}}});

    player->id.RebindMapping(*modes.Find("Normal"));
    player->id.RebindMapping(*modes.Find("InventoryOn"));
    // Both rebinds must be applied before dispatching; the second leaves only InventoryOn's
    // KeyDownI, so walk and openInventory never run.
    AwaitApplied();
    Dispatch("EnterFrame");
    Dispatch("KeyDownI");
    EXPECT_EQ(ran, std::set<std::string>{"closeInventory"});
}

}  // namespace
}  // namespace zarn::event
