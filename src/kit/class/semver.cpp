/*
 * Parses and prints semantic versions. ParseSemVer splits off build metadata at the first '+' and
 * then pre-release at the first '-' in what remains. It checks the core for two dots and reads the
 * three numbers with parseNumber, then the identifier lists with parseIdentifiers. The first
 * failure is returned as an error quoting the whole text. SemVer::String writes the fields back in
 * that same order, joining identifiers with dots.
 */
#include "class/semver.h"

#include <charconv>
#include <optional>

#include "printutil/printable.h"

namespace class_ {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isIdentifierChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// Returns true for an empty string as well; both callers reject empty input before asking.
bool allDigits(std::string_view s) {
    for (char c : s) {
        if (!isDigit(c)) return false;
    }
    return true;
}

// The version and the parts quoted in why come from a file: the message
// shows them in printable form.
zarn::Error parseError(std::string_view version, const std::string& why) {
    return zarn::Error(printutil::Printable("Invalid semantic version \"" + std::string(version) + "\": " + why));
}

// A major, minor or patch number: digits only, no leading zero, within 64
// bits.
zarn::Result<std::uint64_t> parseNumber(std::string_view version, std::string_view part, const char* name) {
    if (part.empty()) return std::unexpected(parseError(version, std::string(name) + " version is missing"));
    if (!allDigits(part)) {
        return std::unexpected(
            parseError(version, std::string(name) + " version \"" + std::string(part) + "\" is not a number"));
    }
    // A lone "0" is allowed; "01" is rejected.
    if (part.size() > 1 && part[0] == '0') {
        return std::unexpected(
            parseError(version, std::string(name) + " version \"" + std::string(part) + "\" has a leading zero"));
    }
    std::uint64_t value = 0;
    // Only digits are left by now, so from_chars fails only on overflow: "18446744073709551616"
    // (2^64) gives result_out_of_range and the "too large" error.
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc() || end != part.data() + part.size()) {
        return std::unexpected(
            parseError(version, std::string(name) + " version \"" + std::string(part) + "\" is too large"));
    }
    return value;
}

// Dot-separated identifiers of [0-9A-Za-z-], none empty. Numeric
// pre-release identifiers may not have a leading zero; build identifiers may.
zarn::Result<std::vector<std::string>> parseIdentifiers(std::string_view version, std::string_view list,
                                                        bool preRelease) {
    const char* kind = preRelease ? "pre-release" : "build";
    std::vector<std::string> ids;
    for (std::size_t start = 0;;) {
        const std::size_t dot = list.find('.', start);
        const std::string_view id = list.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // This catches a leading or trailing dot, two dots in a row as in "a..b", and an empty
        // list.
        if (id.empty()) return std::unexpected(parseError(version, std::string("empty ") + kind + " identifier"));
        for (char c : id) {
            if (!isIdentifierChar(c)) {
                return std::unexpected(parseError(version, std::string(kind) + " identifier \"" + std::string(id) +
                                                               "\" has a character outside [0-9A-Za-z-]"));
            }
        }
        // allDigits keeps mixed identifiers such as "0a" legal. Only all-digit ones such as "01"
        // are refused, and build identifiers skip this check.
        if (preRelease && id.size() > 1 && id[0] == '0' && allDigits(id)) {
            return std::unexpected(
                parseError(version, "numeric pre-release identifier \"" + std::string(id) + "\" has a leading zero"));
        }
        ids.emplace_back(id);
        // The loop ends only here or on an error. Each pass moves start past one dot.
        if (dot == std::string_view::npos) return ids;
        start = dot + 1;
    }
}

// Cuts s at the first sep and gives what followed it; nothing, and s as it
// was, when there is no sep.
std::optional<std::string_view> splitOff(std::string_view& s, char sep) {
    const std::size_t at = s.find(sep);
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view tail = s.substr(at + 1);
    s = s.substr(0, at);
    return tail;
}

std::string join(const std::vector<std::string>& ids) {
    std::string out;
    for (const auto& id : ids) {
        if (!out.empty()) out += '.';
        out += id;
    }
    return out;
}

}  // namespace

std::string SemVer::String() const {
    std::string out = std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
    if (!Pre.empty()) out += "-" + join(Pre);
    if (!Build.empty()) out += "+" + join(Build);
    return out;
}

zarn::Result<SemVer> ParseSemVer(std::string_view text) {
    if (text.empty()) return std::unexpected(parseError(text, "the version is empty"));
    // Build metadata starts at the first "+", pre-release at the first "-"
    // before it: hyphens inside either are identifier characters.
    std::string_view core = text;
    const auto build = splitOff(core, '+');
    // For "1.0.0-rc.1+b-2", the '+' split leaves "1.0.0-rc.1" with build "b-2". The '-' split then
    // gives core "1.0.0" and pre "rc.1"; the hyphen in "b-2" stays in the build.
    const auto pre = splitOff(core, '-');

    const std::size_t firstDot = core.find('.');
    // With no first dot, secondDot stays npos and the check below fails.
    const std::size_t secondDot = firstDot == std::string_view::npos ? firstDot : core.find('.', firstDot + 1);
    if (secondDot == std::string_view::npos) {
        return std::unexpected(parseError(text, "expected major.minor.patch"));
    }
    SemVer v;
    auto major = parseNumber(text, core.substr(0, firstDot), "major");
    if (!major) return std::unexpected(major.error());
    auto minor = parseNumber(text, core.substr(firstDot + 1, secondDot - firstDot - 1), "minor");
    if (!minor) return std::unexpected(minor.error());
    auto patch = parseNumber(text, core.substr(secondDot + 1), "patch");
    if (!patch) return std::unexpected(patch.error());
    v.Major = *major;
    v.Minor = *minor;
    v.Patch = *patch;
    // pre is set whenever a '-' was found, even with nothing after it. So "1.2.3-" fails as an
    // empty pre-release identifier instead of parsing as 1.2.3.
    if (pre) {
        auto ids = parseIdentifiers(text, *pre, true);
        if (!ids) return std::unexpected(ids.error());
        v.Pre = std::move(*ids);
    }
    if (build) {
        auto ids = parseIdentifiers(text, *build, false);
        if (!ids) return std::unexpected(ids.error());
        v.Build = std::move(*ids);
    }
    return v;
}

}  // namespace class_
