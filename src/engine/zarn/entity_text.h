#pragma once

#include <memory>
#include <string>

#include "zarn/event/entity.h"

// Entities in words, for the debug console's "print" and "mouse details".
// The forms are for people reading a console, not for parsing.
namespace zarn {

// The entity's dynamic type, demangled ("zarn::entities::Solid"); "<nil>"
// for none.
std::string EntityTypeName(const std::shared_ptr<event::Entity>& e);

// The entity's own text for the engine's entity kinds (Solid, Reactive,
// Doodad), else its type name in braces; "<nil>" for none.
std::string EntityText(const std::shared_ptr<event::Entity>& e);

// Type, identifier and text on one line: "Type{CID: 3 <text>}".
std::string EntityDump(const std::shared_ptr<event::Entity>& e, event::CID cid);

}  // namespace zarn
