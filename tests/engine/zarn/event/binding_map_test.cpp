/*
 * Checks the event binding containers: BindableList reuses emptied slots, BindableStore creates
 * priority levels on demand, and BindingMap removes bindings by name and caller and refuses bad
 * ones. Every stored handler returns 0, so handlers are told apart only by where they are stored.
 */
#include "zarn/event/binding_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarn::event {
namespace {

Bindable Handler() {
    return [](CID, const std::any&) { return 0; };
}

std::vector<bool> Occupancy(const BindableList& list) {
    std::vector<bool> out;
    // One flag per slot, false where a handler was removed and the slot not refilled.
    for (const auto& fn : list.Slots()) out.push_back(static_cast<bool>(fn));
    return out;
}

struct SlotCase {
    const char* what;
    int stores;
    std::vector<int> removals;
    int storesAfter;
    std::vector<int> expectedSlots;  // slots used by the stores after removal
    std::vector<bool> expectedOccupancy;
};

class BindableListSlots : public ::testing::TestWithParam<SlotCase> {};

// Emptied slots are reused lowest first, so binding and unbinding in turn
// does not grow the list.
TEST_P(BindableListSlots, ReusesTheLowestEmptySlot) {
    const auto& c = GetParam();
    BindableList list;
    // The first stores fill slots 0, 1, 2 in order.
    for (int i = 0; i < c.stores; ++i) EXPECT_EQ(list.Store(Handler()), i);
    for (int slot : c.removals) list.Remove(slot);
    std::vector<int> used;
    for (int i = 0; i < c.storesAfter; ++i) used.push_back(list.Store(Handler()));
    EXPECT_EQ(used, c.expectedSlots);
    EXPECT_EQ(Occupancy(list), c.expectedOccupancy);
}

// In the two-holes case slots 2 and 0 are freed, so three stores take 0, then 2, then append at 4;
// out-of-range and repeated removals change nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BindableListSlots,
    ::testing::Values(
        SlotCase{"append", 2, {}, 1, {2}, {true, true, true}},
        SlotCase{"one hole", 3, {1}, 1, {1}, {true, true, true}},
        SlotCase{"lowest of two holes first", 4, {2, 0}, 3, {0, 2, 4}, {true, true, true, true, true}},
        SlotCase{"missing slots are ignored", 2, {-1, 7}, 1, {2}, {true, true, true}},
        SlotCase{"removing twice", 3, {1, 1}, 2, {1, 3}, {true, true, true, true}},
        SlotCase{"hole left open", 3, {0, 2}, 0, {}, {false, true, false}}),
    [](const auto& info) {
        // gtest parameter names allow only letters, digits and underscores, so every other
        // character becomes an underscore.
        std::string name = info.param.what;
        for (auto& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(BindableStore, LevelsExistOnlyOnceBoundAndIndicesTrackTheHighest) {
    BindableStore store;
    // Level 0 exists from the start; others only after List creates them.
    EXPECT_NE(store.Find(0), nullptr);
    EXPECT_EQ(store.Find(3), nullptr);
    store.List(3);
    store.List(-32);
    EXPECT_EQ(store.HighIndex(), 3);
    // A negative level is counted by its magnitude: binding at -32 makes the low index 32.
    EXPECT_EQ(store.LowIndex(), 32);
    EXPECT_NE(store.Find(3), nullptr);
    EXPECT_EQ(store.Find(2), nullptr);  // below the highest, never bound
    EXPECT_EQ(store.Find(-5), nullptr);
    EXPECT_NE(store.Find(-32), nullptr);
}

TEST(BindingMap, RemoveAllByNameAndCaller) {
    const CID a(1, 1), b(1, 2);
    auto fill = [&](BindingMap& map) {
        for (const char* name : {"EnterFrame", "onHit"}) {
            // Each name gets the global caller plus a and b, so every removal below starts from
            // three callers under each of two names.
            for (CID who : {CID{}, a, b}) map.Store(BindingOption{{name, who}, 0}, Handler());
        }
    };
    auto callers = [](const BindingMap& map, const char* name) {
        std::vector<std::int64_t> out;
        if (const auto* found = map.Callers(name)) {
            for (const auto& entry : *found) out.push_back(entry.first.Index());
        }
        return out;
    };
    using Ids = std::vector<std::int64_t>;

    BindingMap oneCaller;
    fill(oneCaller);
    oneCaller.RemoveAll(BindingOption{{"EnterFrame", a}, 0});
    EXPECT_EQ(callers(oneCaller, "EnterFrame"), (Ids{0, 2}));
    EXPECT_EQ(callers(oneCaller, "onHit"), (Ids{0, 1, 2}));

    BindingMap everyName;
    fill(everyName);
    // An empty name removes the caller from every name.
    everyName.RemoveAll(BindingOption{{"", b}, 0});
    EXPECT_EQ(callers(everyName, "EnterFrame"), (Ids{0, 1}));
    EXPECT_EQ(callers(everyName, "onHit"), (Ids{0, 1}));

    BindingMap globalCaller;
    fill(globalCaller);
    // With the global caller, every binding under that name goes.
    globalCaller.RemoveAll(BindingOption{{"onHit", CID{}}, 0});
    EXPECT_EQ(callers(globalCaller, "EnterFrame"), (Ids{0, 1, 2}));
    EXPECT_EQ(callers(globalCaller, "onHit"), Ids{});
}

TEST(BindingMap, RefusesPrioritiesOutOfRangeAndMissingHandlers) {
    BindingMap map;
    // Priorities must lie within -32 to 32 and the handler must be present; refused stores leave
    // no entry for the name.
    EXPECT_FALSE(map.Store(BindingOption{{"x", CID{}}, 33}, Handler()));
    EXPECT_FALSE(map.Store(BindingOption{{"x", CID{}}, -33}, Handler()));
    EXPECT_FALSE(map.Store(BindingOption{{"x", CID{}}, 0}, nullptr));
    EXPECT_EQ(map.Callers("x"), nullptr);
    EXPECT_TRUE(map.Store(BindingOption{{"x", CID{}}, -32}, Handler()));
    // Lists each name with its callers and their levels with handler counts; level 0 appears
    // though empty, since the store always has it.
    EXPECT_EQ(map.Describe(), "map[x:{0[0:0 -32:1]}]");
}

}  // namespace
}  // namespace zarn::event
