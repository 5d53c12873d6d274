#include "zarn/render/shape_mods.h"

#include <utility>

namespace zarn::render {
namespace {

// A new W x H image (W, H the input's maximum corner) holding the input's
// pixels from (0, 0).
RGBA CopyFromOrigin(const RGBA& in) {
    const Rect& b = in.Bounds();
    if (b.max.x <= 0 || b.max.y <= 0) return RGBA();
    RGBA out(b.max.x, b.max.y);
    for (int y = 0; y < b.max.y; ++y) {
        for (int x = 0; x < b.max.x; ++x) out.Set(x, y, in.At(x, y));
    }
    return out;
}

}  // namespace

Modification FillMask(RGBA img) {
    return [img = std::move(img)](const RGBA& in) {
        RGBA out = CopyFromOrigin(in);
        const Rect& mb = img.Bounds();
        for (int i = 0; i < mb.max.x && i < out.Bounds().max.x; ++i) {
            for (int j = 0; j < mb.max.y && j < out.Bounds().max.y; ++j) {
                if (in.At(i, j).a == 0) out.Set(i, j, img.At(i, j));
            }
        }
        return out;
    };
}

}  // namespace zarn::render
