#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "zarn/event/cid.h"

// Named sets of handlers that a caller swaps in as a whole, e.g. the
// player's "Normal", "InventoryOn" and "Pause" modes:
//
//   modes.Set("Pause", {menuKeys});
//   if (auto* pause = modes.Find("Pause")) cid.RebindMapping(*pause);
namespace zarn::event {

// binds[k] is bound to eventNames[k].
struct EventMapping {
    std::vector<std::string> eventNames;
    std::vector<Bindable> binds;
};

class BindingSet {
public:
    using Handlers = std::map<std::string, Bindable>;

    // Flattens the maps, in argument order and each by name, into the
    // mapping of `mode`, replacing an earlier one.
    BindingSet& Set(const std::string& mode, std::initializer_list<Handlers> maps);

    // Nothing for a mode never set, so a misspelt mode cannot unbind a
    // caller's every handler.
    const EventMapping* Find(std::string_view mode) const;

private:
    std::map<std::string, EventMapping, std::less<>> modes_;
};

}  // namespace zarn::event
