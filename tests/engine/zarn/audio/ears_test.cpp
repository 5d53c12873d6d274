/*
 * Checks the pan and volume scale that Ears give for a position, against a listener at the origin
 * with widths 640 and 1440, on shared cells and with zero widths.
 */
#include "zarn/audio/ears.h"

#include <gtest/gtest.h>

namespace zarn::audio {
namespace {

Ears GameEars() { return Ears{physics::NewCell(0), physics::NewCell(0), 640, 1440}; }

struct EarsCase {
    double x;
    double y;
    int pan;
    double scale;
};

class EarsTest : public ::testing::TestWithParam<EarsCase> {};

TEST_P(EarsTest, PanAndVolumeFromTheListener) {
    const EarsCase& c = GetParam();
    Ears ears = GameEars();
    EXPECT_EQ(ears.CalculatePan(c.x), c.pan);
    EXPECT_DOUBLE_EQ(ears.CalculateVolume(physics::NewVector(c.x, c.y)), c.scale);
}

// Pan is 10000 per 640 pixels of x, so 320 gives 5000 and 1000 clamps to 10000; the scale falls by
// distance over 1440, so 1440 or more gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, EarsTest,
                         ::testing::Values(EarsCase{0, 0, 0, 1}, EarsCase{320, 0, 5000, 1 - 320.0 / 1440},
                                           EarsCase{-160, 0, -2500, 1 - 160.0 / 1440},
                                           EarsCase{1000, 0, 10000, 1 - 1000.0 / 1440},
                                           EarsCase{-5000, 0, -10000, 0}, EarsCase{0, 1500, 0, 0},
                                           EarsCase{0, 1440, 0, 0}));

// The ears read the player's cells, so after the move 320 is centred and 0 lies half a width to
// the left.
TEST(EarsTest, EarsOnSharedCellsFollowTheirOwner) {
    physics::Vector player = physics::NewVector(0, 0);
    Ears ears{player.XCell(), player.YCell(), 640, 1440};
    player.SetPos(320, 0);
    EXPECT_EQ(ears.CalculatePan(320), 0);
    EXPECT_DOUBLE_EQ(ears.CalculateVolume(physics::NewVector(320, 0)), 1);
    EXPECT_EQ(ears.CalculatePan(0), -5000);
}

TEST(EarsTest, DegenerateWidthsStayInRange) {
    Ears ears{nullptr, nullptr, 0, 0};
    EXPECT_EQ(ears.CalculatePan(0), 0);
    EXPECT_EQ(ears.CalculatePan(1), 10000);
    EXPECT_EQ(ears.CalculatePan(-1), -10000);
    EXPECT_EQ(ears.CalculateVolume(physics::NewVector(0, 0)), 0);
}

}  // namespace
}  // namespace zarn::audio
