#include "zarn/render/font_cache.h"

#include <map>
#include <mutex>

#include "printutil/printable.h"
#include "zarn/dlog/dlog.h"
#include "zarn/fileutil/fileutil.h"

namespace zarn::render {

namespace {

struct FontCache {
    std::mutex lock;
    std::map<std::string, std::shared_ptr<const TrueTypeFont>, std::less<>> loadedFonts;
};

FontCache& TheCache() {
    static FontCache cache;
    return cache;
}

}  // namespace

Result<std::shared_ptr<const TrueTypeFont>> LoadFont(const std::string& directory, const std::string& file) {
    FontCache& c = TheCache();
    {
        std::lock_guard lock(c.lock);
        if (auto it = c.loadedFonts.find(file); it != c.loadedFonts.end()) return it->second;
    }
    // Read and parse outside the lock; if two tasks race, the first stored
    // font is the one everybody keeps. The file is named by the
    // configuration, and the reading's error quotes it too, so the messages
    // are made printable whole.
    const std::string path = directory + "/" + file;
    auto bytes = fileutil::ReadFile(path);
    if (!bytes) {
        Error err(printutil::Printable("Cannot read font " + path + ": " + bytes.error().Message()));
        dlog::Error(err.Message());
        return std::unexpected(err);
    }
    auto font = ParseTrueType(std::move(*bytes));
    if (!font) {
        Error err(printutil::Printable("Cannot parse font " + path + ": " + font.error().Message()));
        dlog::Error(err.Message());
        return std::unexpected(err);
    }
    std::lock_guard lock(c.lock);
    return c.loadedFonts.emplace(file, std::move(*font)).first->second;
}

void ClearFontCache() {
    FontCache& c = TheCache();
    std::lock_guard lock(c.lock);
    c.loadedFonts.clear();
}

}  // namespace zarn::render
