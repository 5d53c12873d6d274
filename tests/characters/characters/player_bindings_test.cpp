/*
 * Checks how the player's mode bindings are built from per-mode handler lists and shared between
 * players. The playing modes gain extra handlers beyond their own, while pause and dying keep only
 * what they were given, and the shared set answers every mode it names.
 */
#include "characters/player_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/effected_frame.h"

namespace characters {
namespace {

int Own(zarn::event::CID, const std::any&) { return 0; }

// Returns the mapping's event names sorted, so comparisons ignore binding order; a null mapping,
// which Find gives for an unknown mode, yields an empty list.
std::vector<std::string> Names(const zarn::event::EventMapping* m) {
    if (!m) return {};
    std::vector<std::string> names = m->eventNames;
    std::sort(names.begin(), names.end());
    return names;
}

// The playing modes join the mode's own handlers with the status step and
// the push of every character; the pause and dying hold only their own.
TEST(PlayerBindingSet, PlayingModesCarryTheStatusStepAndThePause) {
    const auto set = NewPlayerBindingSet({.normal = {{"EnterFrame", Own}, {"KeyDownW", Own}},
                                          .inventoryOn = {{"KeyUpI", Own}},
                                          .pause = {{"Pause", Own}},
                                          .dying = {{"AnimationEnd", Own}}});
    // EnterFrame appears twice because the mode's own handler and the added status step are both
    // bound to it.
    EXPECT_EQ(Names(set.Find("Normal")), (std::vector<std::string>{"EnterFrame", "EnterFrame", "KeyDownW", "push"}));
    EXPECT_EQ(Names(set.Find("InventoryOn")), (std::vector<std::string>{"EnterFrame", "KeyUpI", "push"}));
    EXPECT_EQ(Names(set.Find("Pause")), (std::vector<std::string>{"Pause"}));
    EXPECT_EQ(Names(set.Find("Dying")), (std::vector<std::string>{"AnimationEnd"}));
    EXPECT_EQ(set.Find("Paused"), nullptr);
}

TEST(PlayerBindingSet, EveryPlayerSharesOneSet) {
    EXPECT_EQ(PlayerBindingSet(), PlayerBindingSet());
    for (const char* mode : {"Normal", "InventoryOn", "Pause", "Dying"}) {
        EXPECT_NE(PlayerBindingSet()->Find(mode), nullptr);
    }
}

}  // namespace
}  // namespace characters
