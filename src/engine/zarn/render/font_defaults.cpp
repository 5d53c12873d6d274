/*
 * Holds the process-wide font defaults behind one mutex and turns configuration names into hinting
 * modes and colours. The defaults stay unset until SetFontDefaults replaces them whole, or until
 * GetFontDefaults first builds them with the font folder under the working directory. Readers
 * always get a copy. Name parsing ignores case and logs any name it does not know.
 */
#include "zarn/render/font_defaults.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <optional>

#include "printutil/printable.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/hooks.h"

namespace zarn::render {

namespace {

std::mutex defaultsMutex;
std::optional<FontDefaults> defaults;  // nothing until set, or first read

std::string JoinDir(std::initializer_list<std::string_view> parts) {
    std::filesystem::path p;
    for (auto part : parts) p /= std::filesystem::path(part);
    p = p.lexically_normal();
    // Trailing slashes are stripped below, e.g. "/wd/assets/font/" becomes "/wd/assets/font",
    // while a bare "/" is kept by the size check.
    std::string s = p.generic_string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // Passing each byte as unsigned char keeps tolower defined for bytes above 127.
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Callers must already hold defaultsMutex; the first call fills in the built-in values and the
// working directory's font folder.
FontDefaults& DefaultsLocked() {
    if (!defaults) {
        defaults.emplace();
        defaults->fontdir = JoinDir({fileutil::Wd(), "assets", "font"});
    }
    return *defaults;
}

}  // namespace

void SetFontDefaults(const std::string& wd, const std::string& assetPath, const std::string& fontPath,
                     std::string_view hinting, std::string_view colorName, const std::string& file, double size,
                     double dpi) {
    FontDefaults d;
    d.fontdir = JoinDir({wd, assetPath, fontPath});
    d.hinting = parseFontHinting(hinting);
    d.size = size;
    d.dpi = dpi;
    d.color = FontColor(colorName);
    d.file = file;
    std::lock_guard lock(defaultsMutex);
    // The defaults are built outside the lock and swapped in whole, so a reader sees either all of
    // the old settings or all of the new ones.
    defaults = std::move(d);
}

FontDefaults GetFontDefaults() {
    std::lock_guard lock(defaultsMutex);
    return DefaultsLocked();
}

Hinting parseFontHinting(std::string_view name) {
    const std::string lower = Lower(name);
    if (lower.empty() || lower == "none") return Hinting::None;
    if (lower == "vertical") return Hinting::Vertical;
    if (lower == "full") return Hinting::Full;
    dlog::Error("Unable to parse font hinting, " + printutil::Printable(name));
    return Hinting::None;
}

std::string_view HintingName(Hinting h) {
    switch (h) {
        case Hinting::Vertical:
            return "vertical";
        case Hinting::Full:
            return "full";
        case Hinting::None:
            break;
    }
    // None, and any value outside the enum, is named "none".
    return "none";
}

Color FontColor(std::string_view name) {
    const std::string lower = Lower(name);
    if (lower == "black") return Color{0, 0, 0, 255};
    if (lower == "white") return Color{255, 255, 255, 255};
    if (lower == "green") return Color{0, 255, 0, 255};
    dlog::Error("Unknown font colour", printutil::Printable(name), "- using white");
    return Color{255, 255, 255, 255};
}

}  // namespace zarn::render
