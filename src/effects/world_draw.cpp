/*
 * Puts a renderable on the world heap's draw-stack entry at a given layer, skipping null.
 */
#include "effects/world_draw.h"

#include "zarn/render/drawstack.h"

namespace effects {

void DrawOnWorldHeap(const std::shared_ptr<zarn::render::Renderable>& r, int layer) {
    if (!r) return;
    r->SetLayer(layer);
    (void)zarn::render::Draw(r, WorldEntry);
}

}  // namespace effects
