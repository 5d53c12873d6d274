#pragma once

#include <any>
#include <memory>
#include <mutex>

#include "zarn/event/cid.h"
#include "zarn/render/renderable.h"

// The infra-red view of warm-blooded actors: an overlay that shows the
// actor through the darkness while the goggles are on.
namespace characters {

// Above the player's sight overlay (49990), so the actor shows through it.
inline constexpr int WarmBloodLayer = 49995;

class WarmBlooded {
public:
    virtual ~WarmBlooded() = default;
    virtual void DrawOverlay() = 0;
    virtual void UndrawOverlay() = 0;
};

class WarmBlood : public WarmBlooded {
public:
    // The overlay, a tinted copy of the actor's animation that follows it;
    // its kind makes it.
    void SetOverlay(std::shared_ptr<zarn::render::Renderable> overlay);
    std::shared_ptr<zarn::render::Renderable> Overlay() const;

    // Onto the world heap at WarmBloodLayer; nothing without an overlay.
    void DrawOverlay() override;
    // Off the screen.
    void UndrawOverlay() override;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<zarn::render::Renderable> overlay_;
};

// The "IRGoggles" handler: draws the entity's overlay when the payload is
// true, takes it off when false. An entity that is not WarmBlooded, or
// another payload, is left alone. Keeps its binding.
int lightUpWarmBlood(zarn::event::CID id, const std::any& payload);

}  // namespace characters
