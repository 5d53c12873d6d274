/*
 * Hands out one shared red sprite, made on the first call and returned by reference after that.
 */
#include "ui/def_r.h"

#include "zarn/render/boxes.h"

namespace ui {

const std::shared_ptr<zarn::render::Sprite>& DefR() {
    static const std::shared_ptr<zarn::render::Sprite> r = zarn::render::NewColorBox(32, 32, {200, 0, 0, 255});
    return r;
}

}  // namespace ui
