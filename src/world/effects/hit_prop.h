#pragma once

#include <memory>

#include "zarn/entities/solid.h"
#include "zarn/event/cid.h"
#include "zarn/render/renderable.h"

namespace effects {

// A static level prop (terminal, keycard encoder, screen) whose answer to
// "onHit" is the caller's handler. Its space keeps the unassigned label.
class SpecialDoodad final : public zarn::entities::Solid {};

// A w x h prop at (x, y), its renderable shown at (x + offx, y + offy) and
// layered by y alone (int(y) + 32), with fn bound to "onHit" for it.
std::shared_ptr<SpecialDoodad> NewSpecialDoodad(double x, double y, double offx, double offy, double w, double h,
                                                zarn::event::Bindable fn, std::shared_ptr<zarn::render::Renderable> r);

}  // namespace effects
