#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "zarn/chan.h"
#include "zarn/event/cid.h"

// The debug console: reads lines from standard input for the whole run and
// obeys a handful of engine commands, replying in plain lines on standard
// output. The game adds its own commands by name before Init:
//
//   RegisterConsoleCommand("resize", [](const std::vector<std::string>& w) { ... });
//   // typed: "c resize 800 600" -> called with {"resize", "800", "600"}
//
// Engine commands: "c"/"cheat" <name> <args...>, "fade" <name> [value],
// "skip scene", "mouse details", "print" <n>, "viewport lock",
// "viewport unlock" [speed]. A repeated "mouse details" or "viewport unlock"
// replaces the binding the earlier one made.
namespace zarn {

// Given the line's words from the command's own name on.
using ConsoleCommand = std::function<void(const std::vector<std::string>& words)>;

// Stores the command under name, replacing an earlier one.
void RegisterConsoleCommand(const std::string& name, ConsoleCommand fn);

// Word i read as a decimal integer, or def when there is no word i or it
// does not read.
std::int64_t parseTokenAsInt(const std::vector<std::string>& words, std::size_t i, std::int64_t def);

// Where replies go: whole lines, from any task.
class ConsoleOutput {
public:
    explicit ConsoleOutput(std::ostream& out) : out_(out) {}
    void Line(const std::string& text);

private:
    std::ostream& out_;
    std::mutex mutex_;
};

// The console task: runs until its input ends. Before each line, and once
// at the start, a waiting value on debugResetCh (sent after each scene end)
// locks the viewport. Once the input has ended it reads no more, but keeps
// taking debug-reset values (without spinning) until that channel closes.
// A line longer than 65,536 bytes is skipped with a WARN.
void debugConsole(Chan<bool>& debugResetCh, Chan<bool>& skipSceneCh, std::istream& in,
                  std::shared_ptr<ConsoleOutput> out);
// Over standard input and output.
void debugConsole(Chan<bool>& debugResetCh, Chan<bool>& skipSceneCh);

// Obeys one line as the console does; blocks on "skip scene" until the
// scene loop takes it.
void consoleLine(const std::string& line, Chan<bool>& skipSceneCh, const std::shared_ptr<ConsoleOutput>& out);

}  // namespace zarn
