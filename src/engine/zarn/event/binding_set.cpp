/*
 * Builds named modes of event mappings through chainable calls and looks them up by name.
 */
#include "zarn/event/binding_set.h"

namespace zarn::event {

BindingSet& BindingSet::Set(const std::string& mode, std::initializer_list<Handlers> maps) {
    EventMapping mapping;
    for (const auto& handlers : maps) {
        for (const auto& [name, fn] : handlers) {
            mapping.eventNames.push_back(name);
            mapping.binds.push_back(fn);
        }
    }
    // Setting a mode again replaces its mapping. Names and handlers stay in parallel, in the order
    // given.
    modes_.insert_or_assign(mode, std::move(mapping));
    return *this;
}

const EventMapping* BindingSet::Find(std::string_view mode) const {
    auto it = modes_.find(mode);
    return it == modes_.end() ? nullptr : &it->second;
}

}  // namespace zarn::event
