/*
 * Turns a hit on a machine into damage. The first matching resisted entry is used, so a fire hit
 * of 10 at factor 0.25 does int(2.5) + 1 = 3. A resisted kind with a positive amount does at least
 * 1.
 */
#include "characters/machine_damage.h"

#include "effects/bursts.h"
#include "ui/draw.h"

namespace characters {

int MachineDamage(Effectoid& body, double x, double y, const class_::HitPayload& hit,
                  std::span<const KindFactor> resisted) {
    const auto [kind, amount] = hit;
    if (kind == class_::LabelBind) {
        if (body.ConsumeStatus(kind, amount)) effects::StatusParticle(x, y, kind)->Generate(ui::WorldEntry);
        return 0;
    }
    if (kind == class_::LabelSleep) return 0;
    for (const KindFactor& r : resisted) {
        if (r.kind == kind) return static_cast<int>(amount * r.factor) + 1;
    }
    return amount;
}

}  // namespace characters
