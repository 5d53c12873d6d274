/*
 * Reads console lines, splits each into whitespace-separated words and dispatches on the first
 * word to the cheat, fade, skip, mouse, print and viewport commands, which answer through a
 * ConsoleOutput that serialises writes under its mutex. Cheats are looked up in a name-keyed
 * registry that RegisterConsoleCommand fills under its own lock. A value on the debug reset
 * channel, checked before every line and drained once input ends, relocks the viewport so that an
 * ended scene's mover is not rebound.
 */
#include "zarn/console.h"

#include <charconv>
#include <iostream>
#include <map>
#include <sstream>

#include "zarn/dlog/dlog.h"
#include "zarn/entity_text.h"
#include "zarn/event/bus.h"
#include "zarn/event/entity.h"
#include "zarn/mouse_details.h"
#include "zarn/render/color_mods.h"
#include "zarn/render/debugmap.h"
#include "zarn/viewport.h"

namespace zarn {
namespace {

// Lines longer than this are skipped with a warning instead of being parsed.
constexpr std::size_t kMaxLine = 65536;
constexpr std::int64_t kFullFade = 255;
constexpr std::int64_t kViewportSpeed = 5;

struct Commands {
    std::mutex mutex;
    std::map<std::string, ConsoleCommand> byName;
};

// Allocated once and never freed, so lookups stay valid while the process ends.
Commands& TheCommands() {
    static auto* commands = new Commands;
    return *commands;
}

// Accepts an optional leading '+', which from_chars rejects, and needs the whole word to be a
// number: "+12" gives 12, "-3" gives -3, and "12x" and "+" give nothing.
std::optional<std::int64_t> ParseInt(const std::string& word) {
    std::string_view digits = word;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(std::move(w));
    return words;
}

// Expects at least two words; the command runs with the words from its name on, so "c god 1"
// passes {"god", "1"}.
void Cheat(const std::vector<std::string>& words, ConsoleOutput& out) {
    ConsoleCommand fn;
    {
        auto& commands = TheCommands();
        std::lock_guard lock(commands.mutex);
        if (auto it = commands.byName.find(words[1]); it != commands.byName.end()) fn = it->second;
    }
    if (!fn) {
        out.Line("Unknown command " + words[1]);
        return;
    }
    // Called after the lock is released, so a command may itself register commands without
    // deadlocking.
    fn(std::vector<std::string>(words.begin() + 1, words.end()));
}

void FadeCommand(const std::vector<std::string>& words, ConsoleOutput& out) {
    auto [r, found] = render::GetDebugRenderable(words[1]);
    auto modifiable = std::dynamic_pointer_cast<render::Modifiable>(r);
    if (!found || !modifiable) {
        if (found) dlog::Warn("debug renderable", words[1], "takes no modifications");
        out.Line("Could not fade input");
        return;
    }
    // The fade amount is the third word, or 255 when that word is missing or not an integer.
    modifiable->Modify({render::Fade(static_cast<int>(parseTokenAsInt(words, 2, kFullFade)))});
}

void PrintCommand(const std::vector<std::string>& words, ConsoleOutput& out) {
    const auto n = ParseInt(words[1]);
    if (!n) {
        out.Line("Unable to parse " + words[1]);
        return;
    }
    // Valid identifiers run from 1 through the highest one handed out.
    if (*n < 1 || *n > event::HighestID()) {
        out.Line("No entity  " + std::to_string(*n));
        return;
    }
    auto entity = event::CID::Current(*n).E();
    out.Line(EntityTypeName(entity) + " " + EntityText(entity));
}

void ViewportCommand(const std::vector<std::string>& words, ConsoleOutput& out) {
    if (words[1] == "lock") {
        // exchange both sets the lock and reports whether it was already set.
        if (viewportLocked.exchange(true)) out.Line("Viewport is already locked");
    } else if (words[1] == "unlock") {
        if (!viewportLocked.load()) {
            out.Line("Viewport is already unbound");
            return;
        }
        // The speed defaults to 5 when it is absent or unparsable; the mover is bound on
        // EnterFrame only after the flag is cleared.
        const auto speed = static_cast<int>(parseTokenAsInt(words, 2, kViewportSpeed));
        viewportLocked.store(false);
        event::GlobalBind(moveViewportBinding(speed), "EnterFrame");
    } else {
        out.Line("Unrecognized command for viewport");
    }
}

// One value waiting from the scene loop means a scene has ended since: the
// viewport mover of the ended scene must not come back.
void TakeDebugReset(Chan<bool>& debugResetCh) {
    if (debugResetCh.TryRecv()) viewportLocked.store(true);
}

}  // namespace

void ConsoleOutput::Line(const std::string& text) {
    std::lock_guard lock(mutex_);
    out_ << text << '\n' << std::flush;
}

void RegisterConsoleCommand(const std::string& name, ConsoleCommand fn) {
    auto& commands = TheCommands();
    std::lock_guard lock(commands.mutex);
    commands.byName[name] = std::move(fn);
}

std::int64_t parseTokenAsInt(const std::vector<std::string>& words, std::size_t i, std::int64_t def) {
    // Returns def for a missing index as well as for a word that ParseInt rejects.
    if (i >= words.size()) return def;
    return ParseInt(words[i]).value_or(def);
}

void consoleLine(const std::string& line, Chan<bool>& skipSceneCh, const std::shared_ptr<ConsoleOutput>& out) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return;
    const std::string& first = words[0];
    // Most commands do nothing without a second word; only fade reports that it is missing.
    const bool second = words.size() >= 2;
    if (first == "c" || first == "cheat") {
        if (second) Cheat(words, *out);
    } else if (first == "fade") {
        if (!second) {
            out->Line("Unrecognized length for fade");
        } else {
            FadeCommand(words, *out);
        }
    } else if (first == "skip") {
        if (!second) return;
        if (words[1] == "scene") {
            skipSceneCh.Send(true);
        } else {
            out->Line("Bad Skip Input");
        }
    } else if (first == "mouse") {
        if (!second) return;
        if (words[1] == "details") {
            event::GlobalBind(mouseDetailsTo(out), "MouseRelease");
        } else {
            out->Line("Bad Mouse Input");
        }
    } else if (first == "print") {
        if (second) PrintCommand(words, *out);
    } else if (first == "viewport") {
        if (second) ViewportCommand(words, *out);
    } else {
        out->Line("Unrecognized Input");
    }
}

void debugConsole(Chan<bool>& debugResetCh, Chan<bool>& skipSceneCh, std::istream& in,
                  std::shared_ptr<ConsoleOutput> out) {
    // Checked once before the first line and again before each line, so a scene end that happened
    // while waiting for input still relocks the viewport before the next command.
    TakeDebugReset(debugResetCh);
    for (std::string line; std::getline(in, line);) {
        TakeDebugReset(debugResetCh);
        if (line.size() > kMaxLine) {
            dlog::Warn("console line of", line.size(), "bytes skipped");
            continue;
        }
        consoleLine(line, skipSceneCh, out);
    }
    // Standard input has ended (CI has none): retrying would only spin.
    dlog::Info("Console input ended");
    while (debugResetCh.Recv()) viewportLocked.store(true);
}

void debugConsole(Chan<bool>& debugResetCh, Chan<bool>& skipSceneCh) {
    // The default console reads standard input and writes standard output.
    debugConsole(debugResetCh, skipSceneCh, std::cin, std::make_shared<ConsoleOutput>(std::cout));
}

}  // namespace zarn
