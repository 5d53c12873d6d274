/*
 * Turns entities into console text. The type name comes from RTTI, demangled with the Itanium ABI
 * routine, and the text comes from the String of the most specific engine kind.
 */
#include "zarn/entity_text.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "zarn/entities/doodad.h"
#include "zarn/entities/reactive.h"
#include "zarn/entities/solid.h"

namespace zarn {

std::string EntityTypeName(const std::shared_ptr<event::Entity>& e) {
    if (!e) return "<nil>";
    const char* mangled = typeid(*e).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A failed demangle falls back to the raw mangled name; freeing a null pointer does nothing.
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

std::string EntityText(const std::shared_ptr<event::Entity>& e) {
    if (!e) return "<nil>";
    // The kinds' String is not virtual: the most derived kind speaks.
    if (auto* solid = dynamic_cast<const entities::Solid*>(e.get())) return solid->String();
    if (auto* reactive = dynamic_cast<const entities::Reactive*>(e.get())) return reactive->String();
    if (auto* doodad = dynamic_cast<const entities::Doodad*>(e.get())) return doodad->String();
    return "{" + EntityTypeName(e) + "}";
}

std::string EntityDump(const std::shared_ptr<event::Entity>& e, event::CID cid) {
    return EntityTypeName(e) + "{CID: " + cid.String() + " " + EntityText(e) + "}";
}

}  // namespace zarn
