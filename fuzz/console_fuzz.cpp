// The debug console over any input: every line is obeyed or answered, the
// task ends with its input, and a game command gets the words of its line
// from its own name on.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "check.h"
#include "zarn/chan.h"
#include "zarn/console.h"
#include "zarn/event/bus.h"
#include "zarn/viewport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    zarn::RegisterConsoleCommand("echo", [](const std::vector<std::string>& words) {
        fuzz::Check(!words.empty() && words[0] == "echo", "a command gets its own name first");
        for (const std::string& w : words) {
            fuzz::Check(!w.empty() && w.find_first_of(" \t\n\v\f\r") == std::string::npos, "words hold no blanks");
        }
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream replies;
    // Closed channels: "skip scene" finds no scene loop and the task ends at
    // the end of its input.
    zarn::Chan<bool> reset;
    zarn::Chan<bool> skip;
    reset.Close();
    skip.Close();
    zarn::debugConsole(reset, skip, in, std::make_shared<zarn::ConsoleOutput>(replies));
    // Bindings made by "mouse details" and "viewport unlock" wait for a bus
    // worker that does not run here; a new bus drops them.
    zarn::event::ResetBus();
    zarn::viewportLocked = true;
    return 0;
}
