#pragma once

#include <any>
#include <memory>

#include "zarn/console.h"
#include "zarn/event/cid.h"

// The console's "mouse details": bound to "MouseRelease", it reports where
// the pointer was released and the entity under it.
namespace zarn {

// For the mouse::Event payload: prints "Mouse at: <world x> <world y> rel:
// <buffer x> <buffer y>", then looks for a collision space overlapping the
// 16 x 16 box at the world position or, failing that, a mouse space
// overlapping the 16 x 16 box at the buffer position (the mouse index holds
// screen boxes), and dumps the first one's entity ("No entity  <id>" when
// the identifier names none). Stays bound.
event::Bindable mouseDetailsTo(std::shared_ptr<ConsoleOutput> out);

// mouseDetailsTo standard output.
int mouseDetails(event::CID caller, const std::any& payload);

}  // namespace zarn
