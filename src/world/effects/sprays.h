#pragma once

#include "effects/bursts.h"
#include "zarn/event/cid.h"

// The chemical sprays of the spray weapons: gradient blobs in a collision
// wrapper, emitted for `length` milliseconds around the particle angle
// angle + 180 (or - 180) with an angular spread of +- spread degrees. They
// stop at walls and doors and raise their damage event on any character
// but the sprayer (user); each particle that ends stains the floor with
// volume 8. They are not fragile: only their hit rules end a particle.
namespace effects {

GeneratorPtr FireSpray(double x, double y, double angle, int spread, int length, int damage, zarn::event::CID user);
// Slow grey smoke that hits nothing and raises nothing: damage and user are
// not used.
GeneratorPtr SmokeSpray(double x, double y, double angle, int spread, int length, int damage, zarn::event::CID user);
GeneratorPtr ExtinguisherSpray(double x, double y, double angle, int spread, int length, int damage,
                               zarn::event::CID user);
// Fans out by half the spread only (halved toward zero).
GeneratorPtr OilSpray(double x, double y, double angle, int spread, int length, int damage, zarn::event::CID user);
GeneratorPtr SorvikSpray(double x, double y, double angle, int spread, int length, int damage, zarn::event::CID user);

}  // namespace effects
