#pragma once

#include <memory>
#include <string>

#include "zarn/render/renderable.h"
#include "zarn/render/rgba.h"

namespace zarn::render {

// One entry of the draw stack. Renderables are added from any task into a
// pending list; the draw task moves them into the drawn set with PreDraw at
// the start of its tick and then paints them with draw, so something added
// mid-tick shows from the next tick on.
class Addable {
public:
    virtual ~Addable() = default;

    // Takes r into the pending list (the entry decides what layer means);
    // returns r, or nothing where the entry ignores additions.
    virtual std::shared_ptr<Renderable> Add(std::shared_ptr<Renderable> r, int layer) = 0;
    // A fresh, empty entry of the same kind and settings.
    virtual std::shared_ptr<Addable> Copy() const = 0;
    // Draw task only.
    virtual void PreDraw() = 0;
    // Adds r, then marks old removed.
    virtual void Replace(std::shared_ptr<Renderable> old, std::shared_ptr<Renderable> r, int layer) = 0;
    // Draw task only. view is the viewport's top-left world position and
    // w x h the screen size.
    virtual void draw(RGBA& buffer, Point view, int w, int h) = 0;
    virtual std::string String() const = 0;
    // Called once the entry is part of a draw stack, before the stack is
    // drawn. An entry that is also a renderable (a CompositeR) takes
    // additions into its pending list from then on, and at once before.
    virtual void OnStack() {}
};

}  // namespace zarn::render
