#pragma once

#include <string>

#include "zarn/collision/label.h"
#include "zarn/collision/reactive.h"
#include "zarn/collision/space.h"
#include "zarn/event/cid.h"
#include "zarn/render/particle/collision.h"

// What a colliding chemical particle does to whatever its space touches.
// Each rule is given the particle's space first and the touched space
// second, finds the live particle behind the first through its identifier,
// and changes it whole: its life (0 stops it and it stains; Erased removes
// it without trace), its velocity or its position. A rule that finds no
// live particle, or a touched entity without the contract it needs, does
// nothing.
namespace effects {

// Stops the particle: it ends at its source's next frame and stains.
void stopOnHit(const zarn::collision::Space& particle, const zarn::collision::Space& touched);

// Erases the particle: it goes at the next frame without staining.
void eraseOnHit(const zarn::collision::Space& particle, const zarn::collision::Space& touched);

// Turns the particle's velocity toward the touched Rotator's angle by
// baseRotation x its strength degrees, once per frame of overlap, until the
// velocity points within 1 degree of it. The speed stays.
zarn::collision::OnHit rotateOnHit(double baseRotation);

// Offers the touched EffectConsumer one particle of the status (strength 5
// for fire, 1 otherwise). Taken: the particle stops and a status marker
// rises over the character. Refused: the particle is pushed 4 pixels
// sideways out of the character (the other way half the time when the
// character's box holds it wholly) and flies on.
zarn::collision::OnHit humanStatusOnHit(zarn::collision::Label effectType);

// The hit map of a spray: walls and doors stop its particles; a character
// other than the sprayer (user) stops a particle and is sent the event
// `name` with the integer damage.
zarn::render::particle::OnHitMap effectOnHits(std::string name, int damage, zarn::event::CID user);

}  // namespace effects
