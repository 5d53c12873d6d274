#pragma once

#include <any>
#include <source_location>
#include <typeinfo>

// Handlers read their payload through Payload<T>: a payload of another type
// is a fault in whoever triggered the event, logged at ERROR at the
// handler's line, and never ends the process.
//
//   auto* frame = event::Payload<int>(payload);
//   if (!frame) return 0;
namespace zarn::event {

namespace detail {
void LogWrongPayload(const std::any& payload, const std::type_info& wanted, const std::source_location& where);
}  // namespace detail

template <class T>
const T* Payload(const std::any& payload, std::source_location where = std::source_location::current()) {
    if (const T* value = std::any_cast<T>(&payload)) return value;
    detail::LogWrongPayload(payload, typeid(T), where);
    return nullptr;
}

}  // namespace zarn::event
