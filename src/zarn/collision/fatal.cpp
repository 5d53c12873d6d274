/*
 * Ends the process on an unrecoverable fault, after writing a time-stamped message to standard
 * error and flushing the log.
 */
#include "zarn/collision/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "zarn/dlog/dlog.h"

namespace zarn::collision {

void Fatal(std::string_view message) {
    // If the local time cannot be read, the stamp stays empty and the line starts with a space.
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr) std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &local);
    // The length is passed explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "%s %.*s\n", stamp, static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    dlog::Flush();
    // _Exit runs no destructors or exit handlers, so everything is flushed before it.
    std::_Exit(1);
}

}  // namespace zarn::collision
