/*
 * Falls back to the menu scene, with a warning, when the asked scene name is not registered.
 */
#include "scenes/scene_fallback.h"

#include "zarn/dlog/dlog.h"
#include "zarn/scene.h"

namespace scenes {

std::string RegisteredOrMenu(std::string next) {
    if (zarn::GetScene(next)) return next;
    zarn::dlog::Warn("The scene", next, "is not built yet: back to the menu");
    return "menu";
}

}  // namespace scenes
