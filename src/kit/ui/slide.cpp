#include "ui/slide.h"

#include <algorithm>

#include "zarn/dlog/dlog.h"
#include "zarn/event/entity.h"

namespace ui {

// Builds the per-frame slide handler. Each time it fires, it looks up the caller's entity as a
// Sliding, moves it one step toward goalX, and unbinds once the entity is there.
zarn::event::Bindable uislide(double goalX) {
    return [goalX](zarn::event::CID cid, const std::any&) {
        auto element = cid.E<Sliding>();
        if (!element) {
            zarn::dlog::Error("slide of", cid, "which is no sliding element; stopped");
            return zarn::event::UnbindHandler;
        }
        const double x = element->X();
        // For example, from x = 591 toward 676: forty-two steps reach 675, then min(677, 676)
        // lands on 676, and the next frame takes the equal branch and unbinds.
        if (x > goalX) {
            element->SetPos(std::max(x - SlideStep, goalX), element->Y());
        } else if (x < goalX) {
            element->SetPos(std::min(x + SlideStep, goalX), element->Y());
        } else {
            return zarn::event::UnbindHandler;
        }
        return zarn::event::KeepBinding;
    };
}

}  // namespace ui
