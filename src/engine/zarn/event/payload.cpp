/*
 * Reports a Payload<T> mismatch at the handler's source location, naming the stored type, or
 * nothing for an empty any, and the wanted type, both demangled where possible.
 */
#include "zarn/event/payload.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "zarn/dlog/dlog.h"

namespace zarn::event::detail {
namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // Falls back to the raw name when demangling fails; std::free releases the buffer
    // __cxa_demangle allocates.
    return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

}  // namespace

void LogWrongPayload(const std::any& payload, const std::type_info& wanted, const std::source_location& where) {
    std::string got = payload.has_value() ? TypeName(payload.type()) : "nothing";
    dlog::detail::Log(dlog::LogLevel::Error, where, "wrong payload type:", got, "where", TypeName(wanted),
                      "was expected");
}

}  // namespace zarn::event::detail
