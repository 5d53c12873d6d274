#include "zarn/console.h"

#include <atomic>
#include <charconv>
#include <iostream>
#include <limits>
#include <map>
#include <sstream>

#include "printutil/printable.h"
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

constexpr std::size_t kMaxLine = 65536;
constexpr std::int64_t kFullFade = 255;
constexpr std::int64_t kViewportSpeed = 5;

struct Commands {
    std::mutex mutex;
    std::map<std::string, ConsoleCommand> byName;
};

Commands& TheCommands() {
    static auto* commands = new Commands;
    return *commands;
}

// A console binding that the next one of its kind replaces. The bus keeps a
// handler until the handler unbinds itself, so an older one that finds a
// newer one made since unbinds itself at its next call instead of acting:
// typing a command twice never doubles what it does.
class Latest {
public:
    event::Bindable Wrap(event::Bindable fn) {
        const std::uint64_t mine = generation_.fetch_add(1) + 1;
        return [this, mine, fn = std::move(fn)](event::CID caller, const std::any& payload) {
            if (generation_.load() != mine) return event::UnbindHandler;
            return fn(caller, payload);
        };
    }

private:
    std::atomic<std::uint64_t> generation_{0};
};

// Never destroyed: handlers on a bus may run until the process ends.
Latest& TheViewportMover() {
    static auto* latest = new Latest;
    return *latest;
}

Latest& TheMouseDetails() {
    static auto* latest = new Latest;
    return *latest;
}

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

void Cheat(const std::vector<std::string>& words, ConsoleOutput& out) {
    ConsoleCommand fn;
    {
        auto& commands = TheCommands();
        std::lock_guard lock(commands.mutex);
        if (auto it = commands.byName.find(words[1]); it != commands.byName.end()) fn = it->second;
    }
    if (!fn) {
        out.Line("Unknown command " + printutil::Printable(words[1]));
        return;
    }
    fn(std::vector<std::string>(words.begin() + 1, words.end()));
}

void FadeCommand(const std::vector<std::string>& words, ConsoleOutput& out) {
    auto [r, found] = render::GetDebugRenderable(words[1]);
    auto modifiable = std::dynamic_pointer_cast<render::Modifiable>(r);
    if (!found || !modifiable) {
        if (found) dlog::Warn("debug renderable", printutil::Printable(words[1]), "takes no modifications");
        out.Line("Could not fade input");
        return;
    }
    modifiable->Modify({render::Fade(static_cast<int>(parseTokenAsInt(words, 2, kFullFade)))});
}

void PrintCommand(const std::vector<std::string>& words, ConsoleOutput& out) {
    const auto n = ParseInt(words[1]);
    if (!n) {
        out.Line("Unable to parse " + printutil::Printable(words[1]));
        return;
    }
    if (*n < 1 || *n > event::HighestID()) {
        out.Line("No entity  " + std::to_string(*n));
        return;
    }
    auto entity = event::CID::Current(*n).E();
    out.Line(EntityTypeName(entity) + " " + EntityText(entity));
}

void ViewportCommand(const std::vector<std::string>& words, ConsoleOutput& out) {
    if (words[1] == "lock") {
        if (viewportLocked.exchange(true)) out.Line("Viewport is already locked");
    } else if (words[1] == "unlock") {
        if (!viewportLocked.load()) {
            out.Line("Viewport is already unbound");
            return;
        }
        const std::int64_t speed = parseTokenAsInt(words, 2, kViewportSpeed);
        viewportLocked.store(false);
        event::GlobalBind(TheViewportMover().Wrap(moveViewportBinding(speed)), "EnterFrame");
    } else {
        out.Line("Unrecognized command for viewport");
    }
}

enum class LineRead { Line, TooLong, End };

// The next line into `line` without its end, holding at most kMaxLine
// bytes: the rest of a longer line is passed over as it streams in, so no
// line costs more memory than the limit. `length` is the line's whole
// length; `buffer` is reused between calls.
LineRead ReadLine(std::istream& in, std::vector<char>& buffer, std::string& line, std::size_t& length) {
    buffer.resize(kMaxLine + 1);
    in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (!in.fail()) {
        // Without eof the line's end was taken and counted, not stored.
        length = in.eof() ? got : got - 1;
        line.assign(buffer.data(), length);
        return LineRead::Line;
    }
    if (got == 0) return LineRead::End;
    in.clear();
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    length = got + static_cast<std::size_t>(in.gcount()) - (in.eof() ? 0 : 1);
    return LineRead::TooLong;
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
    if (i >= words.size()) return def;
    return ParseInt(words[i]).value_or(def);
}

void consoleLine(const std::string& line, Chan<bool>& skipSceneCh, const std::shared_ptr<ConsoleOutput>& out) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return;
    const std::string& first = words[0];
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
            event::GlobalBind(TheMouseDetails().Wrap(mouseDetailsTo(out)), "MouseRelease");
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
    TakeDebugReset(debugResetCh);
    std::vector<char> buffer;
    std::string line;
    std::size_t length = 0;
    for (LineRead read; (read = ReadLine(in, buffer, line, length)) != LineRead::End;) {
        TakeDebugReset(debugResetCh);
        if (read == LineRead::TooLong) {
            dlog::Warn("console line of", length, "bytes skipped");
            continue;
        }
        consoleLine(line, skipSceneCh, out);
    }
    // Standard input has ended (CI has none): retrying would only spin.
    dlog::Info("Console input ended");
    while (debugResetCh.Recv()) viewportLocked.store(true);
}

void debugConsole(Chan<bool>& debugResetCh, Chan<bool>& skipSceneCh) {
    debugConsole(debugResetCh, skipSceneCh, std::cin, std::make_shared<ConsoleOutput>(std::cout));
}

}  // namespace zarn
