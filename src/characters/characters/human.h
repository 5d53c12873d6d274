#pragma once

#include <map>
#include <memory>
#include <string>

#include "characters/character.h"
#include "characters/effected.h"
#include "characters/effectoid.h"
#include "zarn/collision/label.h"
#include "zarn/collision/reactive.h"
#include "zarn/render/compound.h"
#include "zarn/rng/rng.h"
#include "zarn/zarnerr/zarnerr.h"

namespace characters {

// The status record of a person, who takes statuses from the floor under
// its feet.
class Human : public Effectoid {};

// Foot handlers of every person: water, fire, the sorvik chemical, oil, bind
// and sleep each offer their status at the puddle rate.
const std::map<zarn::collision::Label, zarn::collision::OnHit>& humanoidCollisionBindings();

// Makes ch's renderable a compound of the animations showing
// startAnimation, prepares h's status record over it (with a source
// derived from random and ch's dead latch) and adds the person's foot
// handlers to ch's foot, where they replace the character's oil friction:
// a person on oil gets oiled instead of slipping. Binds no frame handler:
// people bind effectedBindings with their own. A startAnimation that the
// map does not hold is an error, and nothing changes.
zarn::Status NewHuman(Human& h, zarn::render::Compound::States animationMap, const std::string& startAnimation,
                      Character& ch, zarn::rng::Source& random);

}  // namespace characters
