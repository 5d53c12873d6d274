#include "structure/enemy_plan.h"

#include <gtest/gtest.h>

namespace structure {
namespace {

// The running sums decide, strictly: a kind of weight 0 is never drawn,
// and with no weight at all every draw is an orb.
TEST(EnemyPlan, FollowsTheRunningSumsOfTheMix) {
    struct Case {
        EnemyMix mix;
        double r;
        EnemyKind want;
    };
    const Case cases[] = {
        {{1, 1, 1, 1}, 0.0, EnemyKind::Goon},     {{1, 1, 1, 1}, 0.249, EnemyKind::Goon},
        {{1, 1, 1, 1}, 0.25, EnemyKind::Trashcan}, {{1, 1, 1, 1}, 0.5, EnemyKind::Roomba},
        {{1, 1, 1, 1}, 0.999, EnemyKind::Orb},     {{0, 0, 1, 0}, 0.0, EnemyKind::Roomba},
        {{0, 0, 1, 0}, 0.999, EnemyKind::Roomba},  {{0, 0, 0, 0}, 0.3, EnemyKind::Orb},
        {{1, 0, 0, 0}, 0.999, EnemyKind::Goon},    {{3, 0, 1, 0}, 0.75, EnemyKind::Roomba},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DrawEnemyKind(c.mix, c.r), c.want) << c.r;
    }
}

}  // namespace
}  // namespace structure
