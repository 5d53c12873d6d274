#pragma once

#include <memory>
#include <vector>

#include "effects/pickup.h"
#include "structure/goody.h"
#include "structure/goody_assignment.h"
#include "zarn/rng/rng.h"

// Choosing the items of a level, and turning them into pickups that level
// assembly moves to the level's goody spots.
namespace structure {

// The pickup of a goody at (0, 0): a ration (code 6), an ammunition refill,
// special ammunition, a grenade refill (codes 12 to 15), an upgrade (17) or
// a randomised firearm (11, shining by its rarity, its numbers drawn from
// source). Nothing for another kind.
std::shared_ptr<effects::Pickup> ConvertGoody(const Goody& g, zarn::rng::Source& source);

// The options of a run: min to max goodies, the goal value 50 x
// difficulty + 50, and the chances of the four mutations.
std::shared_ptr<const GoodyOptions> ChooserOptions(int min, int max, int difficulty);

// Evolves item lists of min to max goodies whose total value aims at
// 50 x difficulty + 50 with as many kinds as possible, and returns the
// best list evaluated; none when min and max are both 0. The evolution
// stops at a list as good as max goodies can be (LeastGoodyFitness), after
// 300 generations without a better list, or after 1,000. It runs on one
// generator seeded from `source`, so one seed gives one list.
std::vector<Goody> ChooseGoodies(int min, int max, int difficulty, zarn::rng::Source& source);

// ChooseGoodies' list as pickups, in order.
std::vector<std::shared_ptr<effects::Pickup>> GenerateGoodies(int min, int max, int difficulty,
                                                              zarn::rng::Source& source);

}  // namespace structure
