#pragma once

#include <span>

#include "characters/effectoid.h"
#include "class/labels.h"
#include "class/payloads.h"

// How a machine (orb, trash can, floor robot) takes a hit: a bind hit binds
// it, a status marker rising when it takes, and neither a bind nor a sleep
// hit does harm; a kind it resists does int(amount x factor) + 1, any other
// kind its amount.
namespace characters {

struct KindFactor {
    class_::Label kind;
    double factor;
};

// body is the machine's status record; (x, y) where the marker rises.
int MachineDamage(Effectoid& body, double x, double y, const class_::HitPayload& hit,
                  std::span<const KindFactor> resisted);

}  // namespace characters
