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
// Makes the log file for a start instant, exclusively: LogFileName(start),
// or when that is taken (two runs started in the same second) the same
// name with "_2", "_3", ... before ".txt". Returns the path; when no file
// can be made, prints a notice, keeps logging to standard output only and
// returns "".
std::string CreateLogFile(const std::tm& start);
// CreateLogFile for the current local time.
std::string CreateLogFile();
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

// The first argument of a log call, carrying the caller's position. The
// position rides on an argument so that the log calls can be plain
// function templates: `dlog::Error(msg);` then logs msg, where a class
// template would read it as the declaration of a variable named msg. The
// value is only referred to, and only formatted once the level lets the
// line through.
class First {
public:
    template <class T>
    First(const T& value, std::source_location where = std::source_location::current())
        : value_(&value), append_(&Append<T>), where_(where) {}

    void AppendTo(std::string& out) const { append_(out, value_); }
    const std::source_location& Where() const { return where_; }

private:
    template <class T>
    static void Append(std::string& out, const void* value) {
        AppendText(out, *static_cast<const T*>(value));
    }

    const void* value_;
    void (*append_)(std::string&, const void*);
    std::source_location where_;
};

inline void WriteLevelLine(LogLevel level, const std::source_location& where, const std::string& text) {
    WriteLine(where, "[" + text + "] ", true, level <= LogLevel::Warn, text);
}

template <class... Rest>
void Log(LogLevel level, const First& first, const Rest&... rest) {
    if (!Enabled(level)) return;
    std::string text;
    first.AppendTo(text);
    ((text += ' ', AppendText(text, rest)), ...);
    WriteLevelLine(level, first.Where(), text);
}

// For helpers that log on behalf of their own caller, whose position they
// were handed.
template <class... Args>
void Log(LogLevel level, const std::source_location& where, const Args&... args) {
    if (!Enabled(level)) return;
    WriteLevelLine(level, where, JoinText(args...));
}

}  // namespace detail

template <class... Rest>
void Error(detail::First first, const Rest&... rest) {
    detail::Log(LogLevel::Error, first, rest...);
}
template <class... Rest>
void Warn(detail::First first, const Rest&... rest) {
    detail::Log(LogLevel::Warn, first, rest...);
}
template <class... Rest>
void Info(detail::First first, const Rest&... rest) {
    detail::Log(LogLevel::Info, first, rest...);
}
template <class... Rest>
void Verb(detail::First first, const Rest&... rest) {
    detail::Log(LogLevel::Verbose, first, rest...);
}

// One line to the log file only, whatever the level and filter, its
// arguments each followed by a blank and not bracketed.
template <class... Rest>
void FileWrite(detail::First first, const Rest&... rest) {
    std::string body;
    first.AppendTo(body);
    body += ' ';
    ((AppendText(body, rest), body += ' '), ...);
    detail::WriteLine(first.Where(), body, false, true, {});
}

}  // namespace zarn::dlog
