#pragma once

#include <any>
#include <string_view>

#include "zarn/event/cid.h"

// Running the handlers bound to an event name on one bus, under the bus's
// read lock. Both block until every handler they started has finished.
namespace zarn::event {

class Bus;

namespace detail {

// Every caller: high priorities, then the default one (each caller's
// handlers concurrently, callers one after another), then low priorities.
void DispatchAll(const Bus& bus, std::string_view name, const std::any& payload);

// The same for one caller only.
void DispatchTo(const Bus& bus, std::string_view name, const std::any& payload, CID caller);

}  // namespace detail
}  // namespace zarn::event
