#pragma once

#include <memory>
#include <vector>

#include "characters/characters_fixture.h"
#include "characters/enemy_brain.h"
#include "structure/grid.h"
#include "structure/point.h"
#include "support/test_enemy.h"
#include "zarn/event/event.h"

namespace characters::testing {

using zarn::testsupport::TestEnemy;

// Enemies on an open floor of 16 x 16 tiles, alone on the bus.
class EnemyTest : public CharactersTest {
protected:
    static PathWeights OpenFloor(int columns = 16, int rows = 16) {
        return std::make_shared<const structure::Grid>(columns, std::vector<int>(rows, 0));
    }

    // An enemy standing at (x, y) with the route, its bindings in place, in
    // the state.
    std::shared_ptr<TestEnemy> Enemy(double x, double y, std::vector<structure::Point> route, int state,
                                     PathWeights weights = OpenFloor()) {
        auto e = TestEnemy::Make(random);
        e->SetRoute(std::move(route), std::move(weights));
        e->SetPos(x, y);
        e->State = state;
        zarn::event::AwaitApplied();
        return e;
    }
};

}  // namespace characters::testing
