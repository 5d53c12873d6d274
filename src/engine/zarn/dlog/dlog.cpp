/*
 * Holds the logger's process-wide state (level, text filter, console writer and log file) and
 * turns each call into one written line. The level is a lone atomic read without a lock.
 * Everything else sits behind one mutex, which is held while a line is formed and written, so
 * lines from different tasks never interleave. The log-file calls swap a single file pointer under
 * that mutex.
 */
#include "zarn/dlog/dlog.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "printutil/printable.h"

namespace zarn::dlog {
namespace {

// Holds a LogLevel's int value, 0 to 4; relaxed order is enough because it guards no other data.
std::atomic<int> level{static_cast<int>(LogLevel::Error)};

// Guards the filter, the sinks and the forming of a line, so that lines from
// different tasks never mix. Innermost lock of the engine.
std::mutex& LineLock() {
    // Never destroyed, so it stays usable while other statics are being torn down.
    static auto* lock = new std::mutex;
    return *lock;
}
std::string& Filter() {
    static auto* filter = new std::string;
    return *filter;
}
ConsoleWriter& Console() {
    static auto* writer = new ConsoleWriter;
    return *writer;
}
std::FILE* logFile = nullptr;

// Callers hold LineLock. An empty writer means standard output, which is flushed at once.
void PrintConsole(std::string_view line) {
    if (Console()) {
        Console()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

LogLevel DebugLevel() { return static_cast<LogLevel>(level.load(std::memory_order_relaxed)); }

void SetDebugLevel(int value) {
    // The WARN is judged by the old level: from ERROR (1), SetDebugLevel(7) shows nothing and
    // leaves NONE.
    if (value < 0 || value > 4) {
        Warn("Unknown debug level: ", value);
        value = 0;
    }
    level.store(value, std::memory_order_relaxed);
}

void SetStringDebugLevel(std::string_view name) {
    static constexpr std::array<std::string_view, 5> kNames = {"NONE", "ERROR", "WARN", "INFO",
                                                               "VERBOSE"};
    // A name's index equals its LogLevel value, so "INFO" sits at 3; the match is exact, so "info"
    // fails.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            level.store(static_cast<int>(i), std::memory_order_relaxed);
            return;
        }
    }
    {
        std::lock_guard lock(LineLock());
        // Printed directly rather than through Warn, so it shows whatever the level and filter.
        PrintConsole("setting dlog level to \" " + printutil::Printable(name) +
                     " \" failed, it is now set to ERROR\n");
    }
    level.store(static_cast<int>(LogLevel::Error), std::memory_order_relaxed);
}

void SetDebugFilter(std::string filter) {
    std::lock_guard lock(LineLock());
    Filter() = std::move(filter);
}

std::string DebugFilter() {
    std::lock_guard lock(LineLock());
    return Filter();
}

std::string LogFileName(const std::tm& start) {
    static constexpr std::array<const char*, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* month = kMonths[static_cast<std::size_t>(start.tm_mon) % kMonths.size()];
    char name[64];
    // Hour 9 prints as "09"; tm_year counts from 1900.
    std::snprintf(name, sizeof name, "logs/dlog_%s_%d_%02d-%02d-%02d_%04d.txt", month,
                  start.tm_mday, start.tm_hour, start.tm_min, start.tm_sec, start.tm_year + 1900);
    return name;
}

bool OpenLogFile(const std::string& path) {
    // Opened before locking, so the open does not hold the innermost lock.
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) return false;
    std::setvbuf(file, nullptr, _IOFBF, 4096);
    std::lock_guard lock(LineLock());
    if (logFile != nullptr) std::fclose(logFile);
    logFile = file;
    return true;
}

namespace {

// path with "_<n>" before its extension: the name the n-th run started in
// the same second takes.
std::string Numbered(const std::string& path, int n) {
    // Only the last dot counts: "logs/x.txt" with n 3 gives "logs/x_3.txt".
    const std::size_t dot = path.rfind('.');
    const std::size_t at = dot == std::string::npos ? path.size() : dot;
    return path.substr(0, at) + "_" + std::to_string(n) + path.substr(at);
}

// Far more runs than start in one second; past it, something other than
// a race keeps every name taken.
constexpr int kMaxNumberedNames = 1000;

}  // namespace

std::string CreateLogFile(const std::tm& start) {
    const std::string laidDown = LogFileName(start);
    std::string path = laidDown;
    int fd = -1;
    // Made exclusively: a run started in the same second as another gets a
    // file of its own instead of emptying the other's.
    for (int n = 2; n <= kMaxNumberedNames + 1; ++n) {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) break;
        path = Numbered(laidDown, n);
    }
    std::FILE* file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    if (file == nullptr) {
        // Saved before close, which may change errno.
        const int err = errno;
        if (fd >= 0) ::close(fd);
        std::lock_guard lock(LineLock());
        // With O_CREAT, ENOENT means a directory on the path is missing, here the logs directory.
        if (err == ENOENT) {
            PrintConsole("[zarn]-------- No logs directory found. No logs will be written to file.\n");
        } else {
            PrintConsole("[zarn]-------- Cannot create " + laidDown + ": " + std::strerror(err) +
                         ". No logs will be written to file.\n");
        }
        return {};
    }
    std::setvbuf(file, nullptr, _IOFBF, 4096);
    std::lock_guard lock(LineLock());
    if (logFile != nullptr) std::fclose(logFile);
    logFile = file;
    return path;
}

std::string CreateLogFile() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return CreateLogFile(local);
}

void CloseLogFile() {
    std::lock_guard lock(LineLock());
    // Cleared even when fclose fails, because the stream cannot be used after fclose either way.
    if (logFile != nullptr && std::fclose(logFile) != 0) {
        PrintConsole(std::string("Logging error ") + std::strerror(errno) + "\n");
    }
    logFile = nullptr;
}

void Flush() {
    std::lock_guard lock(LineLock());
    if (logFile != nullptr) std::fflush(logFile);
    std::fflush(stdout);
}

ConsoleWriter SetConsoleWriter(ConsoleWriter writer) {
    std::lock_guard lock(LineLock());
    // An empty function makes PrintConsole fall back to standard output.
    return std::exchange(Console(), std::move(writer));
}

namespace detail {

// At INFO (3), ERROR, WARN and INFO pass; VERBOSE does not.
bool Enabled(LogLevel wanted) { return level.load(std::memory_order_relaxed) >= static_cast<int>(wanted); }

std::string_view FileTag(std::string_view path) {
    // "src/game/sceneLoop.cpp" gives "sceneLoop"; "a.b.cpp" gives "a.b".
    std::size_t slash = path.find_last_of('/');
    if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
    std::size_t dot = path.find_last_of('.');
    if (dot != std::string_view::npos) path = path.substr(0, dot);
    return path;
}

bool PassesFilter(std::string_view tag, std::string_view text) {
    // Reads the filter unlocked; WriteLine calls this with LineLock held. A case-sensitive
    // substring of either the text or the tag passes, and an empty filter passes everything.
    const std::string& filter = Filter();
    return filter.empty() || text.find(filter) != std::string_view::npos ||
           tag.find(filter) != std::string_view::npos;
}

void WriteLine(const std::source_location& where, std::string_view body, bool toConsole,
               bool bypassFilter, std::string_view filterText) {
    std::string_view tag = FileTag(where.file_name());
    // A path ending in a slash leaves no tag, so the line is dropped.
    if (tag.empty()) return;
    std::lock_guard lock(LineLock());
    if (!bypassFilter && !PassesFilter(tag, filterText)) return;
    std::string line;
    line.reserve(tag.size() + body.size() + 16);
    line.append("[").append(tag).append(":").append(std::to_string(where.line())).append("]  ");
    line.append(body).append("\n");
    if (toConsole) PrintConsole(line);
    if (logFile == nullptr) return;
    // A failure is reported and the error indicator cleared, so each later line is judged afresh.
    if (std::fwrite(line.data(), 1, line.size(), logFile) != line.size() ||
        std::fflush(logFile) != 0) {
        PrintConsole(std::string("Logging error ") + std::strerror(errno) + "\n");
        std::clearerr(logFile);
    }
}

}  // namespace detail
}  // namespace zarn::dlog
