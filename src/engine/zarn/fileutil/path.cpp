#include "zarn/fileutil/path.h"

#include <filesystem>

#include "printutil/printable.h"

namespace zarn::fileutil {
namespace fs = std::filesystem;

namespace {

// lexically_normal keeps a trailing separator ("a/b/"), which would make
// "a/b" and "a/b/" compare unequal below.
fs::path Clean(std::string_view p) {
    fs::path out = fs::path(p.empty() ? std::string_view(".") : p).lexically_normal();
    if (out.has_relative_path() && out.filename().empty()) out = out.parent_path();
    if (out.empty()) out = ".";
    return out;
}

// The paths come from the configuration and the working directory.
Error RelError(std::string_view base, std::string_view target) {
    return Error("Rel: can't make " + printutil::Printable(target) + " relative to " + printutil::Printable(base));
}

}  // namespace

std::string SlashPath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\') c = '/';
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    return out;
}

Result<std::string> Rel(std::string_view base, std::string_view target) {
    fs::path b = Clean(base);
    fs::path t = Clean(target);
    if (b.is_absolute() != t.is_absolute()) return std::unexpected(RelError(base, target));
    fs::path rel = t.lexically_relative(b);
    // lexically_relative quietly drops ".." steps of the base that it cannot
    // undo ("b" from "../a" comes out as "b"); only an answer that leads back
    // to the target is one.
    if (rel.empty() || Clean((b / rel).generic_string()) != t) {
        return std::unexpected(RelError(base, target));
    }
    return rel.generic_string();
}

}  // namespace zarn::fileutil
