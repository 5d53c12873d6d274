/*
 * Keeps named fonts in a map under a mutex. Each font is generated before the lock is taken, and
 * NewFontManager seeds the registry with "def" made from the defaults.
 */
#include "zarn/render/font_manager.h"

#include <utility>

#include "zarn/dlog/dlog.h"

namespace zarn::render {

Status FontManager::NewFont(const std::string& name, FontGenerator generator) {
    auto font = generator.Generate();
    if (!font) return std::unexpected(font.error());
    std::lock_guard lock(mutex_);
    auto [it, inserted] = fonts_.insert_or_assign(name, std::move(*font));
    // insert_or_assign has already replaced the old font by the time this error is returned.
    if (!inserted) return std::unexpected(zarnerr::ExistingFontError());
    return {};
}

std::shared_ptr<Font> FontManager::Get(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second;
}

std::shared_ptr<FontManager> NewFontManager() {
    auto manager = std::make_shared<FontManager>();
    if (auto st = manager->NewFont("def", FontGenerator{}); !st) {
        dlog::Error("No default font in the font registry:", st.error());
    }
    return manager;
}

}  // namespace zarn::render
