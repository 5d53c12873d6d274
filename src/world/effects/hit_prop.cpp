/*
 * Builds a static prop entity, draws its renderable when it has one, adds its space to the
 * collision tree and binds the caller's handler.
 */
#include "effects/hit_prop.h"

#include <utility>

#include "ui/draw.h"
#include "zarn/collision/tree.h"
#include "zarn/render/pixelpos.h"

namespace effects {

namespace {
constexpr int kDoodadDepth = 32;
}  // namespace

std::shared_ptr<SpecialDoodad> NewSpecialDoodad(double x, double y, double offx, double offy, double w, double h,
                                                zarn::event::Bindable fn, std::shared_ptr<zarn::render::Renderable> r) {
    auto d = std::make_shared<SpecialDoodad>();
    d->Init();
    // NewSolid is given d's own CID, so the copied space refers back to d; Init must run first so
    // that this CID exists.
    static_cast<zarn::entities::Solid&>(*d) = *zarn::entities::NewSolid(x, y, w, h, std::move(r), d->CID);
    if (d->R) {
        d->R->SetPos(x + offx, y + offy);
        ui::Draw(d->R, zarn::render::ToPixel(y) + kDoodadDepth);
    }
    zarn::collision::Add(d->Space);
    d->CID.Bind(std::move(fn), "onHit");
    return d;
}

}  // namespace effects
