#pragma once

#include "zarn/event/cid.h"

// Horizontal slides of HUD elements: panels that move in and out of view
// two pixels a logic frame.
namespace ui {

// What a sliding element must answer.
class Sliding {
public:
    virtual ~Sliding() = default;
    virtual void SetPos(double x, double y) = 0;
    virtual double X() const = 0;
    virtual double Y() const = 0;
};

// The pixels a slide moves its element each logic frame.
inline constexpr double SlideStep = 2;

// An "EnterFrame" handler that moves the entity registered under the
// caller's identifier SlideStep pixels toward goalX, landing exactly on it,
// and unbinds itself on the first frame that finds it there. An entity that
// cannot slide (or none) is logged and the handler unbinds.
zarn::event::Bindable uislide(double goalX);

}  // namespace ui
