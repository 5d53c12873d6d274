/*
 * Builds the hub's trucks. Each truck is a solid with a sprite and a floor-labelled space over its
 * whole body, plus a second, solid-labelled space over its lower half in the collision tree. Both
 * spaces carry the truck's CID, so a hit on either reaches the truck's "onHit" binding.
 */
#include "scenes/hub_trucks.h"

#include <any>

#include "class/labels.h"
#include "ui/draw.h"
#include "zarn/collision/space.h"
#include "zarn/collision/tree.h"
#include "zarn/render/images.h"

namespace scenes {

zarn::event::Bindable SetLevelSelect(const LevelChoice& choice) {
    // The lambda captures choice by value, so it keeps the choice after the caller's LevelChoice
    // is gone.
    return [choice](zarn::event::CID, const std::any&) {
        SetLevelChoice(choice);
        return zarn::event::KeepBinding;
    };
}

std::shared_ptr<zarn::entities::Solid> AddTruck(int i, const LevelChoice& choice) {
    const double y = TruckY(i);
    auto sprite = zarn::render::LoadSprite("64x32\\truck.png");
    auto truck = zarn::entities::NewSolid(TruckX, y, TruckW, TruckH, sprite, {});
    truck->SetSpace(zarn::collision::NewFullSpace(TruckX, y, TruckW, TruckH, class_::LabelFloor, truck->CID));
    // This is the lower half: for TruckH 32 it starts 16 px down and is 16 px tall.
    zarn::collision::Add(zarn::collision::NewFullSpace(TruckX, y + TruckH / 2, TruckW, TruckH / 2,
                                                       class_::LabelSolid, truck->CID));
    truck->CID.Bind(SetLevelSelect(choice), "onHit");
    // The layer follows the truck's y, so a lower truck gets a higher layer: truck 1 at y 304
    // draws on layer 352.
    ui::Draw(sprite, static_cast<int>(y) + 48);
    return truck;
}

}  // namespace scenes
