/*
 * Checks the pure mappings from level numbers to icon cells; each case pairs an input with its
 * expected cell and streams the input into any failure message.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/level_terminal.h"

namespace characters {
namespace {

TEST(LevelTerminalIcons, BandsPickTheCellOfTheirRange) {
    struct Case {
        int value;
        int cell;
    };
    // The values sit on band edges: 4 and 5 split cells 0 and 1, 9 and 10 split 1 and 2, and 40
    // shows the top band has no upper cap.
    for (const Case c : {Case{0, 0}, Case{4, 0}, Case{5, 1}, Case{9, 1}, Case{10, 2}, Case{40, 2}}) {
        EXPECT_EQ(SizeCell(c.value), c.cell) << "size " << c.value;
        EXPECT_EQ(EnemyCountCell(c.value), c.cell) << "enemy count " << c.value;
    }
    // Goodies bands start at 1 and break at 10 and 20 instead.
    for (const Case c : {Case{1, 0}, Case{9, 0}, Case{10, 1}, Case{19, 1}, Case{20, 2}, Case{34, 2}}) {
        EXPECT_EQ(GoodiesCell(c.value), c.cell) << "goodies " << c.value;
    }
}

TEST(LevelTerminalIcons, TheMixIconShowsGuardsOnlyWhenTheyStrictlyLead) {
    struct Case {
        std::vector<double> freq;
        int cell;
    };
    const Case cases[] = {
        {{0.4, 0.4, 0.1, 0.1}, 1},  // a tie is no lead
        {{0.5, 0.2, 0.2, 0.1}, 0},
        {{0.3, 0.4, 0.2, 0.1}, 1},
        {{0.3, 0.2, 0.2, 0.3}, 1},
        {{}, 1},
    };
    // Cell 0 comes only when the first frequency exceeds every other; a tie, a larger later entry
    // or an empty vector all give 1.
    for (const Case& c : cases) EXPECT_EQ(EnemyFreqCell(c.freq), c.cell) << ::testing::PrintToString(c.freq);
}

}  // namespace
}  // namespace characters
