/*
 * Holds each warm-blooded actor's infra-red overlay under a mutex, and shows or hides it on the
 * world heap as the goggles event turns on and off.
 */
#include "characters/warm_blood.h"

#include <utility>

#include "ui/draw.h"
#include "zarn/event/entity.h"
#include "zarn/event/payload.h"

namespace characters {

void WarmBlood::SetOverlay(std::shared_ptr<zarn::render::Renderable> overlay) {
    std::lock_guard lock(mutex_);
    overlay_ = std::move(overlay);
}

std::shared_ptr<zarn::render::Renderable> WarmBlood::Overlay() const {
    std::lock_guard lock(mutex_);
    return overlay_;
}

// Overlay returns a copy of the pointer, so the mutex is released before drawing and a concurrent
// SetOverlay cannot free the overlay mid-draw.
void WarmBlood::DrawOverlay() {
    if (auto overlay = Overlay()) ui::Draw(std::move(overlay), WarmBloodLayer);
}

void WarmBlood::UndrawOverlay() {
    if (const auto overlay = Overlay()) overlay->UnDraw();
}

int lightUpWarmBlood(zarn::event::CID id, const std::any& payload) {
    const bool* on = zarn::event::Payload<bool>(payload);
    const std::shared_ptr<WarmBlooded> actor = id.E<WarmBlooded>();
    if (!on || !actor) return zarn::event::KeepBinding;
    if (*on) {
        actor->DrawOverlay();
    } else {
        actor->UndrawOverlay();
    }
    return zarn::event::KeepBinding;
}

}  // namespace characters
