/*
 * Builds a pickup by copying a fresh Solid into the entity's base, labelling its space, adding it
 * to the collision tree and drawing it. Unless rarity is -1, it also starts a shine source that
 * follows the pickup. Destroy stops that shine before tearing down the Solid.
 */
#include "effects/pickup.h"

#include <utility>

#include "class/labels.h"
#include "effects/bursts.h"
#include "ui/draw.h"
#include "zarn/collision/tree.h"
#include "zarn/render/pixelpos.h"

namespace effects {

namespace {
constexpr double kSize = 16;
constexpr int kPickupDepth = 32;
// The shine rises from the pickup's centre.
constexpr double kCentre = 8;
constexpr double kNoShine = -1;
}  // namespace

void Pickup::Destroy() {
    // effect_ is null for a pickup made with rarity -1, hence the check.
    if (effect_) effect_->Stop();
    Solid::Destroy();
}

std::shared_ptr<Pickup> NewPickup(double x, double y, int bonus, double rarity,
                                  std::shared_ptr<zarn::render::Renderable> r) {
    auto p = std::make_shared<Pickup>();
    p->Init();
    // NewSolid is given p's own CID, so the copied space refers back to this pickup; Init must run
    // first so that this CID exists.
    static_cast<zarn::entities::Solid&>(*p) = *zarn::entities::NewSolid(x, y, kSize, kSize, std::move(r), p->CID);
    // The label is set before Add, so the space enters the tree already labelled as a pickup.
    p->Space.Data()->label.store(class_::LabelPickup);
    zarn::collision::Add(p->Space);
    if (p->R) ui::Draw(p->R, zarn::render::ToPixel(y) + kPickupDepth);
    p->Bonus = bonus;
    // The rarity is compared exactly, so only -1 skips the shine.
    if (rarity != kNoShine) {
        const GeneratorPtr shine = RarityShine(x + kCentre, y + kCentre, rarity);
        p->effect_ = shine->Generate(ui::WorldEntry);
        // The generator's position becomes the vector Attach returns for the pickup offset by (8,
        // 8), so the shine follows the pickup.
        shine->GetBaseGenerator().SetVec(p->Attach(*p, kCentre, kCentre));
    }
    return p;
}

}  // namespace effects
