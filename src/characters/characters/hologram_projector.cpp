/*
 * Builds the hologram decoy: a registered 16 x 32 cyan box with alpha 200 at (x, y), layered by
 * its bottom edge, y + 32.
 */
#include "characters/hologram_projector.h"

#include "ui/draw.h"
#include "zarn/render/boxes.h"

namespace characters {

std::shared_ptr<HologramProjector> NewHologramProjector(double x, double y) {
    auto decoy = std::make_shared<HologramProjector>();
    decoy->Init();
    decoy->R = zarn::render::NewColorBox(16, 32, {0, 200, 200, 200});
    decoy->SetPos(x, y);
    ui::Draw(decoy->R, static_cast<int>(y) + 32);
    return decoy;
}

}  // namespace characters
