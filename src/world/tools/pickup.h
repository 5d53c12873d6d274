#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "ui/box.h"
#include "zarn/render/font.h"
#include "zarn/render/renderable.h"

// What an inventory slot holds. Not the collectable lying in the level
// (effects::Pickup): this is the item once it is carried.
namespace tools {

// The renderables an item puts on the HUD and the boxes that take its clicks.
using Rendering = std::pair<std::vector<std::shared_ptr<zarn::render::Renderable>>,
                            std::vector<std::shared_ptr<ui::Uibox>>>;

// The text fonts a panel writes in, in the order the panel names them.
using Fonts = std::vector<std::shared_ptr<zarn::render::Font>>;

class Pickup {
public:
    virtual ~Pickup() = default;
    // The item in the slot that is in use.
    virtual Rendering ActiveRender(double x, double y, int layer, const Fonts& fonts) const = 0;
    // The item in a spare slot.
    virtual Rendering InactiveRender(double x, double y, int layer, const Fonts& fonts) const = 0;
    // True for the empty item.
    virtual bool IsNil() const = 0;
};

}  // namespace tools
