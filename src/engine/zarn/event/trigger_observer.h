#pragma once

#include <any>
#include <functional>
#include <string_view>

// Every event as it is dispatched, on any bus and to any caller: the game
// harness records what a scene raised. Nobody observes while the game runs,
// and then a dispatch costs one atomic read more.
namespace zarn::event {

// Called on the dispatching task before the handlers run; an empty function
// stops the calls.
using TriggerObserver = std::function<void(std::string_view name, const std::any& payload)>;
void SetTriggerObserver(TriggerObserver observer);

namespace detail {
void NoteTrigger(std::string_view name, const std::any& payload);
}  // namespace detail

}  // namespace zarn::event
