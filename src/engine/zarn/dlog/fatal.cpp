/*
 * Stamps a fatal message with the local time, writes it to the log file and standard error,
 * flushes, and ends the process with status 1.
 */
#include "zarn/dlog/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "zarn/dlog/dlog.h"

namespace zarn::dlog {

void Fatal(std::string_view message) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &local);
    const std::string line = std::string(stamp) + " " + std::string(message) + "\n";
    FileWrite(line.substr(0, line.size() - 1));
    Flush();
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    std::fflush(stdout);
    // _Exit skips destructors and atexit handlers.
    std::_Exit(1);
}

}  // namespace zarn::dlog
