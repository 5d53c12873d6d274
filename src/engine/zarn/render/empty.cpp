/*
 * Each call copies one static 1 x 1 sprite, built on first use, so callers never share it.
 */
#include "zarn/render/empty.h"

#include "zarn/render/sprite.h"

namespace zarn::render {

std::shared_ptr<Modifiable> EmptyRenderable() {
    static const std::shared_ptr<Sprite> kEmpty = NewSprite(0, 0, RGBA(1, 1));
    return kEmpty->Copy();
}

}  // namespace zarn::render
