/*
 * Parses the command line into Options by reading arguments as flag and value pairs. --root,
 * --symbol, --blob, --asm and --index must all be given, --depfile is optional and --stored may
 * repeat. The symbol must be C++ identifiers joined by "::".
 */
#include "bundlegen/options.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

namespace bundlegen {

const char* const kUsage =
    "usage: bundlegen --root DIR --symbol NS::NAME --blob OUT.bin --asm OUT.S --index OUT.cpp\n"
    "                 [--depfile OUT.d] [--stored KEY=FILE]...";

namespace {

// Identifiers joined by "::", as the generated function's name must be.
bool IsQualifiedName(std::string_view symbol) {
    const auto isStart = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    const auto isRest = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (;;) {
        // E.g. "game::assets" yields "game", then after dropping it and the "::", "assets"; a
        // leading, trailing or doubled "::" leaves an empty part and fails.
        const std::string_view part = symbol.substr(0, symbol.find("::"));
        if (part.empty() || !isStart(part[0]) || !std::all_of(part.begin(), part.end(), isRest)) {
            return false;
        }
        // No "::" was found, so the last part has been checked.
        if (part.size() == symbol.size()) return true;
        symbol.remove_prefix(part.size() + 2);
    }
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Every flag takes a value, so any flag given last, known or not, is reported as missing
        // its value.
        if (i + 1 >= argc) throw std::runtime_error("missing value after " + std::string(flag));
        const std::string value = argv[++i];
        // A flag given twice keeps its last value, except --stored, which adds each one.
        if (flag == "--root") {
            options.root = value;
        } else if (flag == "--symbol") {
            options.symbol = value;
        } else if (flag == "--blob") {
            options.blob = value;
        } else if (flag == "--asm") {
            options.assembly = value;
        } else if (flag == "--index") {
            options.index = value;
        } else if (flag == "--depfile") {
            options.depfile = value;
        } else if (flag == "--stored") {
            const auto eq = value.find('=');
            // Both sides must be non-empty; the split is at the first '=', so the file path may
            // itself hold '='.
            if (eq == std::string::npos || eq == 0 || eq + 1 == value.size()) {
                throw std::runtime_error("--stored wants KEY=FILE, got \"" + value + "\"");
            }
            options.stored.push_back({value.substr(0, eq), value.substr(eq + 1)});
        } else {
            throw std::runtime_error("unknown option " + std::string(flag));
        }
    }
    if (options.root.empty() || options.symbol.empty() || options.blob.empty() ||
        options.assembly.empty() || options.index.empty()) {
        throw std::runtime_error("--root, --symbol, --blob, --asm and --index are required");
    }
    if (!IsQualifiedName(options.symbol)) {
        throw std::runtime_error("--symbol \"" + options.symbol + "\" is not a C++ name");
    }
    return options;
}

}  // namespace bundlegen
