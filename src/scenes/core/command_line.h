#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

// The game's command line, read as the usual single-dash flag convention
// has it: "-cpuprofile FILE", "-cpuprofile=FILE", with one dash or two.
// Reading stops at the first word that is not a flag, or after "--"; the
// rest is not looked at.
namespace core {

struct CommandLine {
    // Where to write a profile of the whole run; empty for none.
    std::string cpuprofile;
};

// Why the command line was refused: the reason (empty when help was asked
// for), to be printed before the usage. A word it quotes is in printable
// form (printutil::Printable), so a flag cannot steer the terminal.
struct CommandLineRefusal {
    std::string reason;
};

std::expected<CommandLine, CommandLineRefusal> ParseCommandLine(const std::vector<std::string_view>& args);

// "Usage of <program>:" and one entry per flag; the program's name as the
// caller gave it, in printable form.
std::string Usage(std::string_view program);

}  // namespace core
