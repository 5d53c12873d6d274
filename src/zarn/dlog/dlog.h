#pragma once

#include <ctime>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>

#include "zarn/dlog/text.h"

// The engine's levelled logger. A line reads "[file:line]  [args...] " and
// goes to standard output and, once CreateLogFile has run, to the log file,
// which is flushed after every line. INFO and VERBOSE lines pass a text
// filter; ERROR and WARN always pass. A line below the level is never
// formatted.
//
//   dlog::Info("Scene Start", name);   // [sceneLoop:57]  [Scene Start menu]
namespace zarn::dlog {

enum class LogLevel : int { None = 0, Error = 1, Warn = 2, Info = 3, Verbose = 4 };

LogLevel DebugLevel();
// 0..4 become the level; anything else logs a WARN under the old level and
// sets NONE.
void SetDebugLevel(int level);
// "NONE", "ERROR", "WARN", "INFO" or "VERBOSE", exact case; anything else
// prints a notice and sets ERROR.
void SetStringDebugLevel(std::string_view name);
void SetDebugFilter(std::string filter);
std::string DebugFilter();

// The log file name for a start instant (local time fields), e.g.
// "logs/dlog_Dec_3_09-05-07_2026.txt".
std::string LogFileName(const std::tm& start);
// Opens "logs/dlog..." for the current local time, or prints a notice and
// keeps logging to standard output only.
void CreateLogFile();
// Opens (truncating) the given log file; false when it cannot be created.
bool OpenLogFile(const std::string& path);
void CloseLogFile();
// Flushes whatever a line-level flush could not (called at process end).
void Flush();

// Where console lines go: standard output unless a test redirects them.
// Returns the previous writer; an empty function restores standard output.
using ConsoleWriter = std::function<void(std::string_view)>;
ConsoleWriter SetConsoleWriter(ConsoleWriter writer);

namespace detail {

bool Enabled(LogLevel level);
bool PassesFilter(std::string_view tag, std::string_view text);
std::string_view FileTag(std::string_view path);
void WriteLine(const std::source_location& where, std::string_view body, bool toConsole,
               bool bypassFilter, std::string_view filterText);

template <class... Args>
void Log(LogLevel level, const std::source_location& where, const Args&... args) {
    if (!Enabled(level)) return;
    std::string text = JoinText(args...);
    bool bypass = level <= LogLevel::Warn;
    WriteLine(where, "[" + text + "] ", true, bypass, text);
}

}  // namespace detail

// Error, Warn, Info and Verb are types so that the caller's position can
// follow a variadic argument list; use them like functions.
#define ZARN_DLOG_LEVEL_CALL(Name, Level)                                              \
    template <class... Args>                                                           \
    struct Name {                                                                      \
        explicit Name(const Args&... args,                                             \
                      std::source_location where = std::source_location::current()) { \
            detail::Log(Level, where, args...);                                        \
        }                                                                              \
    };                                                                                 \
    template <class... Args>                                                           \
    Name(const Args&...) -> Name<Args...>;

ZARN_DLOG_LEVEL_CALL(Error, LogLevel::Error)
ZARN_DLOG_LEVEL_CALL(Warn, LogLevel::Warn)
ZARN_DLOG_LEVEL_CALL(Info, LogLevel::Info)
ZARN_DLOG_LEVEL_CALL(Verb, LogLevel::Verbose)
#undef ZARN_DLOG_LEVEL_CALL

// One line to the log file only, whatever the level and filter, its
// arguments each followed by a blank and not bracketed.
template <class... Args>
struct FileWrite {
    explicit FileWrite(const Args&... args,
                       std::source_location where = std::source_location::current()) {
        std::string body;
        ((AppendText(body, args), body += ' '), ...);
        detail::WriteLine(where, body, false, true, {});
    }
};
template <class... Args>
FileWrite(const Args&...) -> FileWrite<Args...>;

}  // namespace zarn::dlog
