/*
 * Merges a stack of sprites into a copy of the topmost, applying FillMask with each lower sprite's
 * image in turn, nearest the top first.
 */
#include "zarn/render/overlay.h"

#include "zarn/dlog/dlog.h"
#include "zarn/render/shape_mods.h"

namespace zarn::render {

std::shared_ptr<Sprite> OverlaySprites(const std::vector<std::shared_ptr<Sprite>>& sprites) {
    if (sprites.empty() || !sprites.back()) {
        dlog::Error("OverlaySprites needs at least one sprite on top");
        return std::make_shared<Sprite>(0, 0, std::nullopt);
    }
    auto result = sprites.back()->CopySprite();
    // Starts one below the top; null entries and sprites without an image are skipped.
    for (auto it = sprites.rbegin() + 1; it != sprites.rend(); ++it) {
        if (!*it) continue;
        if (auto below = (*it)->GetRGBA()) result->Modify({FillMask(*below)});
    }
    return result;
}

}  // namespace zarn::render
