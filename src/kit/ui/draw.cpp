#include "ui/draw.h"

#include "zarn/dlog/dlog.h"
#include "zarn/render/drawstack.h"

namespace ui::detail {

void DrawOn(const std::shared_ptr<zarn::render::Renderable>& r, int layer, int entry) {
    if (!r) {
        zarn::dlog::Error("Tried to draw nil on entry", entry);
        return;
    }
    r->SetLayer(layer);
    // The stack logs an entry it does not have.
    (void)zarn::render::Draw(r, entry);
}

}  // namespace ui::detail
