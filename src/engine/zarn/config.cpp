#include "zarn/config.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <ostream>
#include <system_error>

#include "printutil/printable.h"
#include "zarn/config_decode.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/disk.h"

namespace zarn {

zarnConfig DefaultConf() {
    zarnConfig c;
    c.Assets = {"assets/", "audio/", "images/", "font/"};
    c.Debug = {"", "ERROR"};
    c.Screen = {480, 640};
    c.Font = {"none", 12, 72, "", "white"};
    c.FrameRate = 60;
    c.DrawFrameRate = 60;
    c.ShowFPS = false;
    c.Language = "English";
    c.Title = "Zarn Window";
    return c;
}

zarnConfig conf = DefaultConf();
zarnConfig tmpConf;

// The level and filter are the file's own words, shown printable.
std::string Debug::String() const {
    return "Debug:\n{Level: " + printutil::Printable(Level) + "\nFilter:" + printutil::Printable(Filter) + "\n}";
}

std::string zarnConfig::String() const { return "Config:\n{" + Debug.String() + "\n}"; }

std::ostream& operator<<(std::ostream& os, const Debug& debug) { return os << debug.String(); }
std::ostream& operator<<(std::ostream& os, const zarnConfig& config) { return os << config.String(); }

Status LoadConf(const std::string& fileName) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path wd = fs::current_path(ec);
    if (ec) return std::unexpected(Error("config: working directory: " + ec.message()));
    dlog::Verb(conf);
    // Joined as a path under the working directory even when the name starts
    // with a slash.
    std::string path = (wd / fs::path(fileName).relative_path()).lexically_normal().generic_string();
    dlog::Error("Loading config:", printutil::Printable(path));
    auto bytes = fileutil::disk::ReadFile(path, fileutil::disk::kMaxTextFileBytes);
    if (!bytes) {
        // The disk's error quotes the path as it is.
        const Error unread(printutil::Printable(bytes.error().Message()));
        dlog::Error(unread);
        tmpConf = zarnConfig{};
        return std::unexpected(unread);
    }
    zarnConfig decoded;
    std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    Status st = DecodeConf(text, decoded, path);
    dlog::Error(decoded);
    // The caller may carry on with the defaults, so the reason is shown here
    // at the level every run shows.
    if (!st) dlog::Error(st.error());
    tmpConf = decoded;
    return st;
}

namespace {

void MergeText(std::string& into, const std::string& from) {
    if (!from.empty()) into = from;
}

void MergeReal(double& into, double from) {
    if (from != 0) into = from;
}

// 0 keeps the default silently, as for every number; a value outside the
// range would break the engine later, so it is refused where it is read, at
// the level every run shows: the user asked for it.
void MergeBounded(int& into, int from, int low, int high, const char* key) {
    if (from == 0) return;
    if (from < low || from > high) {
        dlog::Error("config:", key, from, "refused, keeping", into);
        return;
    }
    into = from;
}

// Each side within its bounds may still make a screen too large to keep
// buffers for; then the pair is refused, since either side alone is fine.
void MergeScreen(Screen& into, const Screen& from) {
    Screen merged = into;
    MergeBounded(merged.Height, from.Height, 1, kMaxScreenSide, "screen.height");
    MergeBounded(merged.Width, from.Width, 1, kMaxScreenSide, "screen.width");
    if (std::int64_t{merged.Width} * merged.Height > kMaxScreenPixels) {
        dlog::Error("config: screen", std::to_string(merged.Width) + " x " + std::to_string(merged.Height),
                    "refused, more than", kMaxScreenPixels, "pixels, keeping",
                    std::to_string(into.Width) + " x " + std::to_string(into.Height));
        return;
    }
    into = merged;
}

}  // namespace

void loadDefaultConf() {
    const zarnConfig& t = tmpConf;
    MergeText(conf.Assets.AssetPath, t.Assets.AssetPath);
    MergeText(conf.Assets.AudioPath, t.Assets.AudioPath);
    MergeText(conf.Assets.ImagePath, t.Assets.ImagePath);
    MergeText(conf.Assets.FontPath, t.Assets.FontPath);
    MergeText(conf.Debug.Filter, t.Debug.Filter);
    MergeText(conf.Debug.Level, t.Debug.Level);
    MergeScreen(conf.Screen, t.Screen);
    MergeText(conf.Font.Hinting, t.Font.Hinting);
    MergeReal(conf.Font.Size, t.Font.Size);
    MergeReal(conf.Font.DPI, t.Font.DPI);
    MergeText(conf.Font.File, t.Font.File);
    MergeText(conf.Font.Color, t.Font.Color);
    MergeBounded(conf.FrameRate, t.FrameRate, kMinFrameRate, kMaxFrameRate, "frameRate");
    MergeBounded(conf.DrawFrameRate, t.DrawFrameRate, kMinFrameRate, kMaxFrameRate, "drawFrameRate");
    conf.ShowFPS = t.ShowFPS;
    MergeText(conf.Language, t.Language);
    MergeText(conf.Title, t.Title);
    dlog::Error(conf);
}

}  // namespace zarn
