#include <cmath>
#include <memory>

#include "characters/goon.h"
#include "class/labels.h"
#include "class/payloads.h"
#include "effects/pickup.h"
#include "stat/trigger.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/render/boxes.h"
#include "zarn/render/color_mods.h"
#include "zarn/render/reverting.h"

namespace characters {

namespace {

// The pickup a guard leaves: a new rifle for the player.
constexpr int kRifleBonus = 9;
constexpr double kRifleRarity = 1;
constexpr zarn::render::Color kRifleBox{10, 10, 10, 255};
constexpr int kPickupSide = 16;
constexpr double kDeathNoise = 4;
constexpr double kFadePerHealth = -1.25;
constexpr int kFadeStep = 2;
// Far off the level: everything attached to the guard's position goes
// with it.
constexpr double kGone = -1000;

// One step of the fade on every pose. Each step replaces the last one's
// version, so a fade of a hundred frames holds one faded copy per pose.
void FadeStep(const zarn::render::Compound& body, int strength) {
    for (const auto& [name, pose] : body.GetStates()) {
        if (const auto r = std::dynamic_pointer_cast<zarn::render::Reverting>(pose)) {
            r->ModifyTop({zarn::render::Fade(strength)});
        }
    }
}

}  // namespace

void Goon::Die() {
    // The brain, the statuses and the hits stop at once; the fade alone
    // runs on.
    CID.UnbindAllAndRebind({fadeGoon}, {"EnterFrame"});
}

int fadeGoon(zarn::event::CID id, const std::any&) {
    const std::shared_ptr<Goon> g = id.E<Goon>();
    if (!g || g->gone_.load()) return zarn::event::UnbindCaller;
    const std::shared_ptr<zarn::render::Compound> body = g->GetEffected().Animation();
    const int health = g->Health();
    if (health >= GoonFadeFloor) {
        if (body) FadeStep(*body, static_cast<int>(std::trunc(kFadePerHealth * health)));
        g->SetHealth(health - kFadeStep);
        return zarn::event::KeepBinding;
    }
    if (g->gone_.exchange(true)) return zarn::event::UnbindCaller;

    const double x = g->X();
    const double y = g->Y();
    if (body) body->UnDraw();
    g->RemoveSpaces();
    id.UnbindAll();
    effects::NewPickup(x, y, kRifleBonus, kRifleRarity, zarn::render::NewColorBox(kPickupSide, kPickupSide, kRifleBox));
    zarn::event::Trigger("Noise", class_::NoisePayload{x, y, kDeathNoise});
    g->Vec().SetPos(kGone, kGone);
    zarn::event::ForgetEntity(id);
    stat_::Inc("EnemyKilled");
    return zarn::event::UnbindCaller;
}

}  // namespace characters
