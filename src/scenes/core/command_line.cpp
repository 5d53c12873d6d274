/*
 * Walks the arguments left to right, taking one or two leading dashes and an optional =value, and
 * stops at the first word that is not a flag. cpuprofile is the only known flag; help or any other
 * name ends reading with a refusal.
 */
#include "command_line.h"

#include "printutil/printable.h"

namespace core {

namespace {

std::unexpected<CommandLineRefusal> Refuse(std::string reason) {
    return std::unexpected(CommandLineRefusal{std::move(reason)});
}

}  // namespace

std::expected<CommandLine, CommandLineRefusal> ParseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (word.size() < 2 || word[0] != '-') break;
        if (word == "--") break;
        std::string_view name = word.substr(word[1] == '-' ? 2 : 1);
        // Three dashes, or an '=' right after the dashes, is bad syntax: "---x" leaves the name
        // "-x".
        if (name.empty() || name[0] == '-' || name[0] == '=') return Refuse("bad flag syntax: " + printutil::Printable(word));

        std::string_view value;
        bool hasValue = false;
        // Splits at the first '=', so "-cpuprofile=" sets an empty value and no profile is made.
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        if (name == "cpuprofile") {
            if (!hasValue) {
                if (i + 1 >= args.size()) return Refuse("flag needs an argument: -" + std::string(name));
                // Without '=', the next word is taken as the value whatever it looks like:
                // "-cpuprofile -h" profiles into "-h".
                value = args[++i];
            }
            line.cpuprofile = value;
            continue;
        }
        if (name == "h" || name == "help") return Refuse("");
        return Refuse("flag provided but not defined: -" + printutil::Printable(name));
    }
    return line;
}

std::string Usage(std::string_view program) {
    return "Usage of " + printutil::Printable(program) + ":\n  -cpuprofile string\n    \twrite cpu profile to file\n";
}

}  // namespace core
