#pragma once

#include <memory>

#include "floatrange/floatrange.h"
#include "intrange/intrange.h"
#include "zarn/render/boxes.h"
#include "zarn/render/rgba.h"
#include "zarn/render/sprite.h"
#include "zarn/shape/shape.h"

// What the kind-specific options need of a generator. Each kind takes the
// ones that make sense for it; an option given to a kind without its setter
// is refused.
namespace zarn::render::particle {

// A colour and the per-channel range particles may stray from it.
class Colorable {
public:
    virtual ~Colorable() = default;
    virtual void SetEndColor(render::Color c, render::Color spread) = 0;
    virtual void SetStartColor(render::Color c, render::Color spread) = 0;
};

class Colorable2 {
public:
    virtual ~Colorable2() = default;
    virtual void SetEndColor2(render::Color c, render::Color spread) = 0;
    virtual void SetStartColor2(render::Color c, render::Color spread) = 0;
};

class Sizeable {
public:
    virtual ~Sizeable() = default;
    virtual void SetSize(intrange::RangePtr size) = 0;
};

class Shapeable {
public:
    virtual ~Shapeable() = default;
    virtual void SetShape(std::shared_ptr<const shape::Shape> s) = 0;
};

class Progresses {
public:
    virtual ~Progresses() = default;
    virtual void SetProgress(render::ProgressFunction fn) = 0;
};

class Sprited {
public:
    virtual ~Sprited() = default;
    virtual void SetSprite(std::shared_ptr<render::Sprite> s) = 0;
    virtual void SetSpriteRotation(floatrange::RangePtr rotation) = 0;
};

}  // namespace zarn::render::particle
